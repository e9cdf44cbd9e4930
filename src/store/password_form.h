// How a password is stored in the settings file: protected by Windows, or scrambled. The one
// home of this rule.
#pragma once
#include <optional>
#include <string>

// The stored form of a password; nothing when Windows refuses to protect it.
std::optional<std::wstring> PasswordForm(const std::wstring& password, bool protect);
