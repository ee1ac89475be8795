// Decimal texts to doubles: rounded to the nearest double, a value exactly halfway
// between two doubles away from zero (so 9007199254740993 becomes 9007199254740994).
#pragma once
#include <string_view>

namespace kv::db {

// The numeric key form: after leading blanks only digits, '+', '-', '.', 'E' and 'e', in
// any order. 'E' starts the exponent; a sign sets the exponent's sign after the 'E' and
// the number's before it; every digit after the first '.' is a fraction digit. An empty
// or all-blank text is 0. False (and *value 0) for any other character.
bool ParseKeyNumber(std::string_view text, double* value);

// A plain decimal number: leading blanks, an optional sign, digits with an optional
// fraction, an optional exponent. False (and *value 0) for anything else.
bool ParseDecimalNumber(std::string_view text, double* value);

}  // namespace kv::db
