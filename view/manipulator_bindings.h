#pragma once
// What the globe camera does for which input: triggers (event type, button,
// key or wheel motion, modifier keys), actions with their options, and the
// bindings that pair them. The event handler of the manipulator looks the
// actions up here; the tables themselves live in manipulator_bindings_table.cpp.
#include <osgGA/GUIEventAdapter>

#include <vector>

namespace MRV {

using EventType = osgGA::GUIEventAdapter::EventType;

// A release without movement; not a scene-graph event type of its own.
constexpr int ClickEvent = 0x20000;

enum ActionKind {
  ACTION_NULL = 0,
  ACTION_HOME,
  ACTION_GOTO,
  ACTION_PAN,
  ACTION_PAN_LEFT,
  ACTION_PAN_RIGHT,
  ACTION_PAN_UP,
  ACTION_PAN_DOWN,
  ACTION_ROTATE,
  ACTION_ROTATE_LEFT,
  ACTION_ROTATE_RIGHT,
  ACTION_ROTATE_UP,
  ACTION_ROTATE_DOWN,
  ACTION_ZOOM,
  ACTION_ZOOM_IN,
  ACTION_ZOOM_OUT,
  ACTION_COUNT
};

enum Direction { DIR_NA = 0, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };

enum ActionOptionKind {
  OPTION_SCALE_X = 0,      // double, factor on dx
  OPTION_SCALE_Y,          // double, factor on dy
  OPTION_CONTINUOUS,       // bool, a drag sets a speed kept up every frame
  OPTION_SINGLE_AXIS,      // bool, keep only the larger delta
  OPTION_GOTO_RANGE_FACTOR,  // double, go-to: factor on the range
  OPTION_DURATION,         // double, go-to: flight duration in seconds
  OPTION_COUNT
};

struct ActionOption {
  int kind = OPTION_SCALE_X;
  bool boolValue = false;
  double doubleValue = 0.0;

  static ActionOption flag(int kind, bool value) { return ActionOption{kind, value, 0.0}; }
  static ActionOption number(int kind, double value) { return ActionOption{kind, false, value}; }
};
using ActionOptions = std::vector<ActionOption>;

struct Action {
  int kind = ACTION_NULL;
  int dir = DIR_NA;  // follows from the kind
  ActionOptions options;

  Action() = default;
  explicit Action(int actionKind, const ActionOptions& actionOptions = ActionOptions());

  // The first option of that kind, or the option's default when there is none.
  bool getBoolOption(int optionKind) const;
  double getDoubleOption(int optionKind) const;
};

struct Trigger {
  int eventType = 0;
  int input = 0;  // button mask, key symbol or wheel motion
  int modKeyMask = 0;
};

struct Binding {
  Trigger trigger;
  Action action;
};
using Bindings = std::vector<Binding>;

// The direction an action kind moves in; none for kinds out of range.
int actionDirection(int actionKind);

// The modifier masks a binding with mask m answers to: the first complete
// left/right pair (Ctrl, Alt, Shift, Meta, Hyper) is split into the left key
// alone, the right key alone and both, each expanded further; m alone when no
// pair is complete. 0xC gives 0x8, 0x4, 0xC.
void expandModifierMask(int modKeyMask, std::vector<int>& out);

// Appends one binding per expanded modifier mask of the trigger.
void bindTrigger(Bindings& bindings, const Trigger& trigger, const Action& action);
// The action of the first binding whose trigger equals all three values;
// a none action when there is none.
const Action& findAction(const Bindings& bindings, int eventType, int input, int modKeyMask);

// One row of the default binding table.
struct DefaultBinding {
  int eventType;
  int input;
  int modKeyMask;
  int actionKind;
  int optionKind;  // -1: no option
  double optionValue;
};

enum DefaultBindingId {
  DEFAULT_HOME_KEY,
  DEFAULT_PAN_DRAG,
  DEFAULT_ROTATE_DRAG,
  DEFAULT_ROTATE_CTRL_DRAG,
  DEFAULT_ZOOM_IN_WHEEL,
  DEFAULT_ZOOM_OUT_WHEEL,
  DEFAULT_PAN_LEFT_KEY,
  DEFAULT_PAN_RIGHT_KEY,
  DEFAULT_PAN_UP_KEY,
  DEFAULT_PAN_DOWN_KEY,
  DEFAULT_GOTO_NEAR_CLICK,
  DEFAULT_GOTO_FAR_CLICK,
  DEFAULT_GOTO_FAR_CTRL_CLICK,
  DEFAULT_BINDING_COUNT
};

extern const DefaultBinding kDefaultBindings[DEFAULT_BINDING_COUNT];

// Appends the default table in its order (with modifier expansion).
void appendDefaultBindings(Bindings& bindings);

}  // namespace MRV
