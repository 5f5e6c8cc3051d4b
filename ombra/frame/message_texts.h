// The 191 run-time error messages, in number order from 0.  Each text is
// stored as written: "$unused$" rows keep their prefix, row 186 ends in
// nine blanks, "%1" stands for the error string.
#pragma once

#include <array>
#include <string_view>

namespace ombra {

// Numbers run from 0 to 190, so the count is one more than the highest. It fixes the size of the
// array: a row too many does not compile, but a row too few does, and leaves an empty text at the
// end. Raise it together with each message added.
inline constexpr int kMessageCount = 191;

// A row's position is its error number, so new rows belong at the end: one inserted before 107
// would make that message 108 and shift all later ones, and removing an "$unused$" row would shift
// them the other way. A text does not identify its number, since 11 and 175 read the same, as do
// 112 and 148. No row contains '#', the character at which message() ends a text. fail() puts the
// 7 characters of "Error: " in front and cuts at 130, so a text beyond 123 characters would lose
// its tail.
inline constexpr std::array<std::string_view, kMessageCount> kMessageTexts = {{
    "Undefined error",  // 0
    "Floating point arithmetic overflow",  // 1
    "Integer arithmetic overflow",  // 2
    "Argument to CHAR outside range 0 - 255",  // 3
    "Character argument/function name of wrong length",  // 4
    "Attempt to execute invalid assigned GOTO",  // 5
    "Inconsistent call to routine",  // 6
    "DO-loop has zero increment",  // 7
    "User-specified range check error",  // 8
    "Might be array bound error or corrupt program - rerun with checks",  // 9
    "Lower substring expression > upper",  // 10
    "Array subscript(s) out-of-bounds",  // 11
    "Lower substring expression out-of-range",  // 12
    "Illegal character assignment",  // 13
    "Attempt to alter an actual argument that is either a constant or a DO variable",  // 14
    "Attempt to access undefined argument to routine",  // 15
    "Lower array bound > upper bound",  // 16
    "Upper substring expression out-of-range",  // 17
    "This routine has been entered recursively (ANSI)",  // 18
    "Actual array argument size smaller than dummy array argument size",  // 19
    "Argument to SINH/COSH out of range",  // 20
    "Zero raised to negative or zero power",  // 21
    "Floating point division by zero",  // 22
    "Floating point arithmetic underflow",  // 23
    "This source has not been compiled with -profile",  // 24
    "Argument to EXP out-of-range",  // 25
    "Argument to ASIN/ACOS out-of-range",  // 26
    "Invalid floating point number",  // 27
    "Negative argument to square root",  // 28
    "Call to missing routine",  // 29
    "Storage heap is corrupt",  // 30
    "Floating point number too big for integer conversion",  // 31
    "Second argument to MOD is zero",  // 32
    "Both arguments to ATAN2/DATAN2 zero",  // 33
    "Negative or zero argument to logarithm routine",  // 34
    "Illegal argument to TAN routine",  // 35
    "Negative number raised to non-integer power",  // 36
    "Integer divide overflow",  // 37
    "Illegal character assignment (R.H.S. overlaps L.H.S.)",  // 38
    "$unused$ Illegal window",  // 39
    "$unused$ No more windows available",  // 40
    "$unused$ Maximum number of breakpoints already set",  // 41
    "$unused$ This line number is not available as a breakpoint",  // 42
    "Invalid command",  // 43
    "Unable to open file",  // 44
    "String not found",  // 45
    "$unused$ Routine not found or not compiled in check mode",  // 46
    "Invalid expression",  // 47
    "$unused$ No more room for debugger information",  // 48
    "Attempt to call a block data subprogram",  // 49
    "Undefined input/output error",  // 50
    "Format/data mismatch",  // 51
    "Invalid character in field",  // 52
    "Overflow detected by input/output routine (data out-of-range)",  // 53
    "m > w in Iw.m run-time format",  // 54
    "m > w in Ow.m, Zw.m or Bw.m run-time format",  // 55
    "Unit has been closed by means other than a CLOSE statement",  // 56
    "Attempt to read past end-of-file",  // 57
    "$unused$ Corrupt listing file",  // 58
    "There is no repeatable edit descriptor in this format",  // 59
    "Invalid external unit identifier",  // 60
    "Invalid scale factor",  // 61
    "Invalid or missing repeat count",  // 62
    "Preconnected file comprises formatted records",  // 63
    "Preconnected file comprises unformatted records",  // 64
    "$unused$ This command is not permitted from this window",  // 65
    "File not in correct format",  // 66
    "Character buffer too small",  // 67
    "Field width exceeds direct access record size",  // 68
    "Invalid record length (see documentation)",  // 69
    "Logical input field is blank",  // 70
    "H or apostrophe editing not allowed for input",  // 71
    "Repeated formats nested too deep (>10)",  // 72
    "Missing opening parenthesis in 'run-time' format",  // 73
    "Invalid editing descriptor",  // 74
    "A zero or signed repeat count is not allowed",  // 75
    "Repeat count not allowed",  // 76
    "Digit(s) expected",  // 77
    "Decimal point missing",  // 78
    "Missing separator",  // 79
    "Invalid ACCESS specifier",  // 80
    "Invalid combination of specifiers",  // 81
    "ANSI - RECL is an invalid specifier",  // 82
    "Label does not reference a format statement",  // 83
    "Only BLANK may be changed for a file that exists for a given program",  // 84
    "Repeated character constant must not extend past the end of a line",  // 85
    "Character input/output list item is part of internal file",  // 86
    "ENCODE/DECODE character count zero or negative",  // 87
    "Internal file must not be constant or expression",  // 88
    "Attempt to write past end of internal file",  // 89
    "File access and properties are incompatible",  // 90
    "Missing ) from complex number",  // 91
    "Invalid CLOSE statement",  // 92
    "Missing ( from complex number",  // 93
    "Unit has neither been OPENed nor preconnected",  // 94
    "Invalid direct access record number",  // 95
    "Illegal operation (BACKSPACE/ENDFILE/REWIND) on a direct access file",  // 96
    "Direct access record length too big",  // 97
    "Invalid FILETYPE specifier",  // 98
    "A function which performs I/O must not be referenced in a WRITE or PRINT statement",  // 99
    "List-directed input/output is not allowed with direct access",  // 100
    "Direct access is not allowed with an internal file",  // 101
    "A formatted, direct access statement must only transfer one record",  // 102
    "Missing FILE specifier",  // 103
    "File positioned at end-of-file",  // 104
    "Invalid record length for existing direct access file",  // 105
    "A valid record length must be specified if access is direct",  // 106
    "\"%1\" - STATUS=NEW must not be used with an existing file",  // 107
    "Direct access record length mismatch",  // 108
    "Brackets nested too deeply (>20)",  // 109
    "Unformatted record is corrupt",  // 110
    "Coprocessor invalid operation",  // 111
    "Reference to undefined variable or array element (-undef)",  // 112
    "Insufficient allocatable storage",  // 113
    "$unused$ Emulator failure",  // 114
    "Invalid hash table",  // 115
    "Too many files open",  // 116
    "Disk full",  // 117
    "ANSI - exponent out-of-range (use Ew.dEe or Gw.dEe edit descriptors)",  // 118
    "$unused$ Down to page reserve",  // 119
    "$unused$ Reference to non-existent Weitek coprocessor",  // 120
    "$unused$ Too many registered traps",  // 121
    "$unused$ No high resolution graphics mode is available",  // 122
    "$unused$ Too many labels in debug macro file",  // 123
    "$unused$ This command is only allowed in a macro",  // 124
    "A file of this name already exists",  // 125
    "ANSI - invalid STATUS specifier",  // 126
    "ANSI - invalid edit descriptor",  // 127
    "\"%1\" - file does not exist",  // 128
    "Invalid attempt to use peripheral",  // 129
    "Unformatted record too big",  // 130
    "ANSI - octal/hexadecimal/binary input not permitted",  // 131
    "Device type not known on this installation",  // 132
    "Expression required",  // 133
    "File already in use",  // 134
    "Sign not at start of field in business editing descriptor",  // 135
    "Business editing not allowed for input",  // 136
    "Illegal operation after a BACKSPACE",  // 137
    "Permission denied or inconsistent file access",  // 138
    "You may not write to a file that is 'READONLY'",  // 139
    "You cannot OPEN a directory",  // 140
    "ANSI - invalid $ in format descriptor",  // 141
    "$ editing not allowed for input",  // 142
    "Incorrectly positioned $ character in format descriptor",  // 143
    "Illegal name in OPEN/CLOSE/INQUIRE statement",  // 144
    "ANSI - the Aw edit descriptor must be used with an item of type CHARACTER",  // 145
    "File path not found",  // 146
    "Macro label not found",  // 147
    "Reference to undefined variable or array element (-undef)",  // 148
    "Value returned by RECL= or NEXTREC= will cause overflow (use INTEGER*4 instead of INTEGER*2)",  // 149
    "Count for ENCODE/DECODE must be in the range 1 to 32767",  // 150
    "Invalid FORM specifier",  // 151
    "Invalid STATUS specifier",  // 152
    "Invalid BLANK specifier",  // 153
    "Unpaired brackets",  // 154
    "Error detected by user-specified device driver",  // 155
    "Unexpected error in Fortran I/O system",  // 156
    "$unused$Do-loop will never be executed (-docheck)",  // 157
    "Unformatted record is too short for input list",  // 158
    "Trailing sign or \"CR\" not at end of field in business editing descriptor",  // 159
    "Multiple leading sign before \"$\" in business editing descriptor",  // 160
    "\"*\" must precede \"$\" or \"Z\" in business editing descriptor",  // 161
    "\"$\" in wrong position in business editing descriptor",  // 162
    "\"Z\" after decimal point in business editing descriptor",  // 163
    "Decimal point appears more than once in business editing descriptor",  // 164
    "Comma at start of field or after decimal point in business editing descriptor",  // 165
    "Invalid character found in business editing descriptor",  // 166
    "DO-loop will never be executed (-docheck)",  // 167
    "$unused$ Unanticipated DOS error encountered in I/O system",  // 168
    "Underflow detected by input/output routine (data out-of-range)",  // 169
    "Equals missing",  // 170
    "Absolute value of complex argument out of range",  // 171
    "$unused$ The left hand side of a LET must be a variable or array element",  // 172
    "You may not delete a file which is \"READONLY\"",  // 173
    "Array has wrong number of dimensions",  // 174
    "Array subscript(s) out-of-bounds",  // 175
    "Buffer overflow in namelist-directed I/O",  // 176
    "End-of-file in namelist input group",  // 177
    "Syntax error encountered while reading namelist group",  // 178
    "Too many values supplied for input array in namelist-directed input/output",  // 179
    "Invalid identifier in namelist input group",  // 180
    "Incorrect number of subscripts in namelist input",  // 181
    "Subscript or substring out-of-range in namelist input",  // 182
    "$unused$ Error in the structure of block IF in a macro",  // 183
    "$unused$ Display full",  // 184
    "$unused$ Routine not found",  // 185
    "$unused$ Unknown vector         ",  // 186
    "Parameters may not be altered",  // 187
    "$unused$ Too many points to be plotted",  // 188
    "$unused$ Preconnection unit number not in range 1-99",  // 189
    "Can't parse preconnection string",  // 190
}};

}  // namespace ombra
