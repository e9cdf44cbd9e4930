// The one home of the installations' holds. A login holds its installation's user.dat from the
// write of its quick-start entry until its game has taken the entry (the game's agreement window
// is the server's answer to the login that the entry named) or the game's processes have ended,
// whatever became of the login meanwhile: a login given up at its time limit leaves its game
// running, and that game may still read the file. No other login writes there meanwhile.
// Installations are told apart by their folder's identity (volume and file index), never by the
// spelling of a path: a trailing backslash, another case, "\.\", "..\" or the short 8.3 name
// name one installation.
#pragma once
#include <map>
#include <string>

// The installation's key: its folder's identity; the full upper-cased path where the folder
// cannot be opened.
std::wstring InstallationKey(const std::wstring& clientDir);

class UserDatHolds {
public:
    // Holds the installation for `holder` (a login's number, never 0); false when another holds it.
    bool Hold(const std::wstring& installation, int holder);
    // Ends whatever `holder` holds.
    void Release(int holder);
    // Who holds the installation; 0 when it is free.
    int HolderOf(const std::wstring& installation) const;

private:
    std::map<std::wstring, int> holders_;
};
