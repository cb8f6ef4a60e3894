/*
 * Builds a flat, ordered list of bindings and answers lookups in it. Modifier pairs are expanded
 * when a binding is added, so a lookup is a plain comparison of three numbers and the earliest
 * match wins. The default rows go through the same bindTrigger as any other binding, and a binding
 * appended later cannot override an equal trigger already in the list.
 */
#include "view/manipulator_bindings.h"

#include <iterator>

namespace MRV {

namespace {

// Left/right modifier pairs in the order a mask is split.
const int kModifierPairs[] = {
    osgGA::GUIEventAdapter::MODKEY_CTRL,   // 0x00C
    osgGA::GUIEventAdapter::MODKEY_ALT,    // 0x030
    osgGA::GUIEventAdapter::MODKEY_SHIFT,  // 0x003
    osgGA::GUIEventAdapter::MODKEY_META,   // 0x0C0
    osgGA::GUIEventAdapter::MODKEY_HYPER,  // 0xC00
};

// The value an option has when an action does not carry it.
double defaultDoubleOption(int optionKind) {
  // Scales, the range factor and the go-to duration all default to 1.
  return optionKind == OPTION_CONTINUOUS || optionKind == OPTION_SINGLE_AXIS ? 0.0 : 1.0;
}

const ActionOption* findOption(const ActionOptions& options, int optionKind) {
  for (const ActionOption& option : options)
    if (option.kind == optionKind) return &option;
  return nullptr;
}

}  // namespace

Action::Action(int actionKind, const ActionOptions& actionOptions)
    : kind(actionKind), dir(actionDirection(actionKind)), options(actionOptions) {}

bool Action::getBoolOption(int optionKind) const {
  const ActionOption* option = findOption(options, optionKind);
  return option ? option->boolValue : false;
}

double Action::getDoubleOption(int optionKind) const {
  const ActionOption* option = findOption(options, optionKind);
  return option ? option->doubleValue : defaultDoubleOption(optionKind);
}

void expandModifierMask(int modKeyMask, std::vector<int>& out) {
  for (int pair : kModifierPairs) {
    // One key of a pair is not enough: 0x4 & 0xC is 0x4, so a mask that names one side stays as it
    // is.
    if ((modKeyMask & pair) != pair) continue;
    const int left = pair & -pair;  // the lower bit is the left key
    const int right = pair & ~left;
    // Each call clears one bit of a complete pair, so the recursion ends; 0xC recurses with 0x8
    // and 0x4, then adds itself.
    expandModifierMask(modKeyMask & ~left, out);
    expandModifierMask(modKeyMask & ~right, out);
    out.push_back(modKeyMask);
    return;
  }
  out.push_back(modKeyMask);
}

void bindTrigger(Bindings& bindings, const Trigger& trigger, const Action& action) {
  std::vector<int> masks;
  expandModifierMask(trigger.modKeyMask, masks);
  for (int mask : masks) bindings.push_back(Binding{Trigger{trigger.eventType, trigger.input, mask}, action});
}

// The result refers into the list, so it must not be held across an append, which may reallocate;
// the fallback is static and outlives the call.
const Action& findAction(const Bindings& bindings, int eventType, int input, int modKeyMask) {
  static const Action none;
  for (const Binding& binding : bindings) {
    const Trigger& t = binding.trigger;
    if (t.eventType == eventType && t.input == input && t.modKeyMask == modKeyMask) return binding.action;
  }
  return none;
}

void appendDefaultBindings(Bindings& bindings) {
  for (const DefaultBinding& row : kDefaultBindings) {
    ActionOptions options;
    // For these two kinds the number is a flag, and any non-zero value means true.
    if (row.optionKind == OPTION_CONTINUOUS || row.optionKind == OPTION_SINGLE_AXIS)
      options.push_back(ActionOption::flag(row.optionKind, row.optionValue != 0.0));
    else if (row.optionKind >= 0)
      options.push_back(ActionOption::number(row.optionKind, row.optionValue));
    bindTrigger(bindings, Trigger{row.eventType, row.input, row.modKeyMask}, Action(row.actionKind, options));
  }
}

}  // namespace MRV
