// A fall that leaves a word: an unhandled fault anywhere in the program writes one line to the
// log before the process ends, and the next start tells the player once.
#pragma once

// Installs the process's last-chance handler, which appends
// "<date> <time> Corvalink stopped: fault <code> at <module>+<offset> (version …)" to the log.
// The line names codes and modules only, never anything the player typed. Call once the
// program's paths are known.
void InstallFaultReport();

// When the last run ended with a fault that the player has not been told of: tells them (in their
// language, with where the log is) and notes in the log that they were told.
void TellOfLastFault();
