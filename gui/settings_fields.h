#pragma once
// The working copy of a settings dialog: each field a choice or a knob
// edits, with its control, its range and its default, in a table the
// dialog's code looks fields up in.
#include "gui/dialog_table.h"

#include <cstddef>

template <typename Working>
struct SettingsField {
  int id;                  // the choice or knob
  int Working::*member;
  int minimum, maximum;    // a choice's entries 0 .. maximum
  int fallback;            // what a stored value outside the range becomes
};

// Every field brought into its range, as read from a record.
template <typename Working, std::size_t N>
void holdFieldsInRange(Working& working, const SettingsField<Working> (&fields)[N]) {
  for (const SettingsField<Working>& f : fields)
    working.*f.member = valueOrDefault(working.*f.member, f.minimum, f.maximum, f.fallback);
}

// The field a control edits; null for none.
template <typename Working, std::size_t N>
int* fieldOf(Working& working, const SettingsField<Working> (&fields)[N], int id) {
  for (const SettingsField<Working>& f : fields)
    if (f.id == id) return &(working.*f.member);
  return nullptr;
}
