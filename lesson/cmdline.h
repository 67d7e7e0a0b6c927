// The command line of quendaro: its help and version, how the window starts, how fast the
// lessons animate and the language they speak.
#pragma once

// Reads the command line and sets the display settings, the speed and the language it chooses
// (a --scale there wins over QUENDARO_SCALE; without --lang, the environment chooses). Returns -1
// when the program goes on, or the exit code to end with at once: 0 after --help or --version,
// written to standard output once the whole command line is read; 2 after one line on standard
// error naming an unknown option, a stray argument or a bad value, wherever it stands; 1 when the
// help or the version cannot be written.
int commandline(int argc, char** argv);
