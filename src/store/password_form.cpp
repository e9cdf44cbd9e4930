/*
 * Protects a non-empty password when asked; an empty one, or one with protect off, is stored
 * scrambled.
 */
#include "store/password_form.h"

#include "store/protected_form.h"
#include "store/scrambled_form.h"

std::optional<std::wstring> PasswordForm(const std::wstring& password, bool protect) {
    if (protect && !password.empty()) return ProtectPassword(password);
    return EncodeScrambled(password);
}
