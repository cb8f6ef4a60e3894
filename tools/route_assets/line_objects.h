#pragma once
#include <string>

namespace routeassets {

enum { LINE_OBJECT_COUNT = 22 };

// Writes <itinerary>/objects/<name>/<name>.clw for every line object; 0, or
// -1 with a message.
int writeLineObjects(const std::string& itineraryFolder);

}  // namespace routeassets
