#pragma once
// Giving the path in the file-dialog buffer its file type: an extension in
// any mix of case is rewritten in lower case, a missing one is appended.

#include <cstddef>

void forceProjectExtension();
void forceFontStyleExtension();
void forceLineStyleExtension();

// The same for any buffer; extension includes the dot (".prj").
void forceExtension(char16_t* path, std::size_t capacity, const char16_t* extension);
