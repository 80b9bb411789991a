#pragma once

#include <string>

namespace brimstall::playthrough {

// Compares a field of the save in the data folder (GameData.dat) with a value, as a script's
// `expect save FIELD OP VALUE` asks. Numbers compare by value; texts only by = and !=. False,
// with what was found, when the comparison fails or the save or field cannot be read.
bool CheckSavedField(const std::string& field, const std::string& op, const std::string& value, std::string& message);

} // namespace brimstall::playthrough
