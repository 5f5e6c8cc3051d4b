// Messages of the I/O condition codes 100 to 215, in code order.
#include "vexil/io/conditions.h"

#include <array>

namespace vexil {

namespace {

// Code of the first table entry, used both as the lower bound in io_message and as the offset that
// turns a code into an index. The table has to start at this code: code 147 gives index 47, "Unit
// number %d out of range". Changing the value without moving the entries would pair each code with
// another condition's text.
constexpr int32_t kFirstCode = 100;

// An entry's place is its only link to its code, so inserting or removing one in the middle
// renumbers all that follow; a further message belongs at the end, where it would take code 216.
// The placeholders are filled by format_values from the extra arguments of ioerr, so a changed
// placeholder needs the matching change wherever that code is raised: take_large_read raises 208
// with the unit number, which fills the single %d there. Entries carry no newline because
// condition_text appends it. The element type is deduced as const char*, since the literals decay
// to pointers whatever their lengths.
constexpr std::array kMessages{
    "Buffer overflow on output",                                                  // 100
    "Internal file overflow",
    "Scale factor %d out of range for d=%d",
    "Exponent too large for %cw.d format",
    "Record too long for input buffer",
    "Zero repeat factor in list-directed input",                                  // 105
    "Invalid input for integer editing",
    "Input value too large for INTEGER(KIND=1)",
    "Input value too large for INTEGER(KIND=2)",
    "Repeat factor in list-directed input larger than HUGE(0)",
    "Input value too large for default INTEGER type",                             // 110
    "Invalid input for real editing",
    "Invalid input for logical editing",
    "Invalid input for complex editing",
    "Invalid input for character editing",
    "Format specification begins with '%c' instead of left parenthesis",          // 115
    "Format specification does not end with a right parenthesis",
    "No data edit descriptor in tail of format specification after reversion",
    "Sub-format groups nested too deeply",
    "Unexpected end of format specification",
    "Expected integer literal constant in format specification",                  // 120
    "Field/exponent width or repeat in format specification must be non-zero",
    "Expected decimal point in format specification",
    "Expected P following signed integer constant in format specification",
    "Expected N or Z following B in format specification but found '%c'",
    "Invalid edit descriptor beginning with '%c'",                                // 125
    "No edit descriptor following repeat factor",
    "Repeat factor given for sign edit descriptor",
    "Repeat factor given for blank-interpretation edit descriptor",
    "Missing length of H edit descriptor",
    "Repeat factor given for character string edit descriptor",                   // 130
    "No spacing specified for X edit descriptor",
    "Repeat factor given for position edit descriptor",
    "Character string edit descriptor used on input",
    "Invalid edit descriptor for real i/o-list item",
    "Invalid edit descriptor for integer i/o-list item",                          // 135
    "Invalid edit descriptor for logical i/o-list item",
    "Character string edit descriptor does not terminate before format end",
    "Sign in a numeric input field not followed by any digits",
    "Invalid exponent in real input field",
    "Invalid character in real input field",                                      // 140
    "Invalid character in integer input field",
    "Invalid character in binary integer input field",
    "Invalid character in octal integer input field",
    "Invalid character in hexadecimal integer input field",
    "Invalid edit descriptor for character i/o-list item",                        // 145
    "READ after WRITE with no intervening file positioning",
    "Unit number %d out of range",
    "Unit %d is not connected",
    "File connected to unit %d is not capable of BACKSPACE",
    "Unit %d is not connected for SEQUENTIAL i/o",                                // 150
    "Unit %d is not connected for READ action",
    "Unit %d is not connected for FORMATTED i/o",
    "Unit %d is not connected for WRITE action",
    "Unit %d is not connected for UNFORMATTED i/o",
    "Unit %d is not connected and no FILE= specifier on OPEN",                    // 155
    "FILE= specifier on OPEN with STATUS='SCRATCH'",
    "OPEN on connected unit %d has different STATUS= specifier",
    "OPEN on connected unit %d has different ACCESS= specifier",
    "OPEN on connected unit %d has different FORM= specifier",
    "OPEN on connected unit %d has different RECL= specifier",                    // 160
    "OPEN on connected unit %d has different ACTION= specifier",
    "OPEN on connected unit %d has different POSITION= specifier",
    "Invalid value for STATUS= specifier",
    "Invalid value for ACCESS= specifier",
    "Invalid value for FORM= specifier",                                          // 165
    "Invalid value for BLANKS= specifier",
    "Invalid value for POSITION= specifier",
    "Invalid value for ACTION= specifier",
    "Invalid value for DELIM= specifier",
    "Invalid value for PAD= specifier",                                           // 170
    "The RECL= specifier must be given for DIRECT access OPEN",
    "STATUS='KEEP' is invalid for a SCRATCH file",
    "ENDFILE applied twice to unit %d with no intervening file positioning",
    "File name too long",
    "Cannot find OLD file",                                                       // 175
    "NEW file already exists",
    "File connected to unit %d is not capable of REWIND",
    "BACKSPACE failed to find the beginning of the previous record",
    "Unit %d is not connected for DIRECT i/o",
    "Record number %d out of range",                                              // 180
    "Illegal character '%c' in LOGICAL input field",
    "No value found in LOGICAL input field",
    "Unknown OPEN failure on unit %d",
    "Expected '&' but found '%c' in NAMELIST input",
    "NAMELIST group name in input is too long",                                   // 185
    "Expected NAMELIST group /%s/ but found /%s/",
    "Invalid character '%c' in NAMELIST input",
    "NAMELIST group name in input of NAMELIST/%s/ is too long",
    "Expected '=' but found '%c' in NAMELIST input",
    "Unknown group object \"%s\" in input for NAMELIST/%s/",                      // 190
    "Unexpected subscript for object %s of NAMELIST/%s/",
    "Unexpected component specifier for object %s of NAMELIST/%s/",
    "Component name too long in input for object %s of NAMELIST/%s/",
    "Unknown component \"%s\" in input for object %s of NAMELIST/%s/",
    "Array component of array parent in input for object %s of NAMELIST/%s/",    // 195
    "Invalid integer literal in input for object %s of NAMELIST/%s/",
    "Expected ':' but found '%c' in input for object %s of NAMELIST/%s/",
    "Substring has zero length in input for object %s of NAMELIST/%s/",
    "Substring (%d:%d) out of bounds in input for object %s of NAMELIST/%s/",
    "Expected ',' but found '%c' in input for object %s of NAMELIST/%s/",         // 200
    "Expected ')' but found '%c' in input for object %s of NAMELIST/%s/",
    "Subscript (%d) out of range in input for object %s of NAMELIST/%s/",
    "Array section has zero size in input for object %s of NAMELIST/%s/",
    "Section stride has value zero in input for object %s of NAMELIST/%s/",
    "Missing namelist group name in input of NAMELIST/%s/",                       // 205
    "Input list bigger than record length in unformatted READ on unit %d",
    "Record too short for format requirement and PAD='NO' on unit %d",
    "Unformatted data file open on unit %d is corrupt",
    "File truncation on unit %d failed",
    "READ/WRITE attempted after ENDFILE on unit %d",                              // 210
    "Input value too large for 64-bit integer",
    "No FILE= specifier with STATUS='REPLACE'",
    "Invalid value for RECL= specifier (must be positive)",
    "READ end of direct access file on unit %d",
    "Invalid value for SHARE= specifier",                                         // 215
};

// Codes 100 to 215 inclusive make 215 - 100 + 1 = 116 entries. A forgotten comma would still
// compile, because adjacent string literals join into one, but it leaves 115 elements and stops
// the build here instead of shifting the later messages by one. Two entries in the wrong order
// keep the count and pass unnoticed. The number has to be raised together with each entry added.
static_assert(kMessages.size() == 116);

}  // namespace

// Looks the code up by position and returns the raw template, placeholders unfilled, as a pointer
// to a string literal that the caller must not free or modify. Null means the code has no entry;
// condition_text relies on that to fall back to the host's error text, so a default message
// returned here would hide host errors. It deals with the end-of-file and end-of-record codes -1
// and -2 before calling. host_error builds its text without this lookup, so an errno value of 100
// or more raised through it is not mistaken for a table code.
const char* io_message(int32_t code) {
  // The upper bound follows the table's size: 100 + 116 = 216, so 215 is the last code accepted
  // and 216 gives null. The cast keeps the sum and the comparison signed, like the code itself.
  // Zero and negative codes already fail the first test.
  if (code < kFirstCode || code >= kFirstCode + static_cast<int32_t>(kMessages.size()))
    return nullptr;
  // operator[] does not check its index, so this depends on the range test above. Code 100 reads
  // index 0 and code 215 reads index 115, the last element.
  return kMessages[code - kFirstCode];
}

}  // namespace vexil
