// The run time's error numbers: what HostRuntimeError ends a program with,
// and what the launcher's notices explain.
#pragma once

// A file that is not on the disk.
constexpr int RuntimeErrorFileNotFound = 2;
// A file that ends before what the program reads from it.
constexpr int RuntimeErrorReadPastEnd = 100;
// The highest there is: the exit status carries the number.
constexpr int HighestRuntimeError = 255;
