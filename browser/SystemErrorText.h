// The system's error numbers in the program's language. The C library says
// them in English ("No such file or directory"), which the Japanese messages
// around them should not switch to; the program and the deck checker both
// tell the learner or the author why a folder or file could not be used.
#pragma once

#include <string>

// The error's text in Japanese, without a final full stop; for a number not
// in the table, the C library's own text with the number.
std::string SystemErrorText(int error);
