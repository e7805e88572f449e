#pragma once
// The text form of interactions and processors: "Press(behavior=2),Hold(duration=0.4)".
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_result.h"

namespace sk {

struct NamedParameter {
  std::string name;
  std::string value;
};

/// One entry of the list: a name and its optional "(name=value,...)" parameters.
struct NameAndParameters {
  std::string name;
  std::vector<NamedParameter> parameters;
};

/// Splits a list separated by ',' or ';' (outside parentheses) into its entries; spaces
/// around names and values are dropped. Empty text is an empty list. An empty name, an
/// unclosed parenthesis or a parameter without '=' is an error quoting the text.
InputResult<std::vector<NameAndParameters>> parse_name_and_parameters(std::string_view text);

}  // namespace sk
