// The default input bindings of the globe camera, in the order they are
// installed (the first binding that matches an event wins).
#include <iterator>

#include "view/manipulator_bindings.h"

namespace MRV {

namespace {
using GEA = osgGA::GUIEventAdapter;
constexpr int kNoOption = -1;
constexpr int kNoModifier = 0;
}  // namespace

const DefaultBinding kDefaultBindings[DEFAULT_BINDING_COUNT] = {
    /* DEFAULT_HOME_KEY */ {GEA::KEYDOWN, GEA::KEY_Space, kNoModifier, ACTION_HOME, kNoOption, 0.0},
    /* DEFAULT_PAN_DRAG */ {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, kNoModifier, ACTION_PAN, kNoOption, 0.0},
    /* DEFAULT_ROTATE_DRAG */ {GEA::DRAG, GEA::RIGHT_MOUSE_BUTTON, kNoModifier, ACTION_ROTATE, OPTION_CONTINUOUS, 1.0},
    /* DEFAULT_ROTATE_CTRL_DRAG */ {GEA::DRAG, GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_CTRL, ACTION_ROTATE, OPTION_CONTINUOUS, 1.0},
    /* DEFAULT_ZOOM_IN_WHEEL */ {GEA::SCROLL, GEA::SCROLL_DOWN, kNoModifier, ACTION_ZOOM_IN, kNoOption, 0.0},
    /* DEFAULT_ZOOM_OUT_WHEEL */ {GEA::SCROLL, GEA::SCROLL_UP, kNoModifier, ACTION_ZOOM_OUT, kNoOption, 0.0},
    /* DEFAULT_PAN_LEFT_KEY */ {GEA::KEYDOWN, GEA::KEY_Left, kNoModifier, ACTION_PAN_LEFT, kNoOption, 0.0},
    /* DEFAULT_PAN_RIGHT_KEY */ {GEA::KEYDOWN, GEA::KEY_Right, kNoModifier, ACTION_PAN_RIGHT, kNoOption, 0.0},
    /* DEFAULT_PAN_UP_KEY */ {GEA::KEYDOWN, GEA::KEY_Up, kNoModifier, ACTION_PAN_UP, kNoOption, 0.0},
    /* DEFAULT_PAN_DOWN_KEY */ {GEA::KEYDOWN, GEA::KEY_Down, kNoModifier, ACTION_PAN_DOWN, kNoOption, 0.0},
    /* DEFAULT_GOTO_NEAR_CLICK */ {GEA::DOUBLECLICK, GEA::LEFT_MOUSE_BUTTON, kNoModifier, ACTION_GOTO, OPTION_GOTO_RANGE_FACTOR, 0.4},
    /* DEFAULT_GOTO_FAR_CLICK */ {GEA::DOUBLECLICK, GEA::RIGHT_MOUSE_BUTTON, kNoModifier, ACTION_GOTO, OPTION_GOTO_RANGE_FACTOR, 2.5},
    /* DEFAULT_GOTO_FAR_CTRL_CLICK */ {GEA::DOUBLECLICK, GEA::LEFT_MOUSE_BUTTON, GEA::MODKEY_CTRL, ACTION_GOTO, OPTION_GOTO_RANGE_FACTOR, 2.5},
};
static_assert(std::size(kDefaultBindings) == DEFAULT_BINDING_COUNT);

// Direction of each action kind.
const int kActionDirections[] = {
    /* ACTION_NULL */ DIR_NA,
    /* ACTION_HOME */ DIR_NA,
    /* ACTION_GOTO */ DIR_NA,
    /* ACTION_PAN */ DIR_NA,
    /* ACTION_PAN_LEFT */ DIR_LEFT,
    /* ACTION_PAN_RIGHT */ DIR_RIGHT,
    /* ACTION_PAN_UP */ DIR_UP,
    /* ACTION_PAN_DOWN */ DIR_DOWN,
    /* ACTION_ROTATE */ DIR_NA,
    /* ACTION_ROTATE_LEFT */ DIR_LEFT,
    /* ACTION_ROTATE_RIGHT */ DIR_RIGHT,
    /* ACTION_ROTATE_UP */ DIR_UP,
    /* ACTION_ROTATE_DOWN */ DIR_DOWN,
    /* ACTION_ZOOM */ DIR_NA,
    /* ACTION_ZOOM_IN */ DIR_UP,
    /* ACTION_ZOOM_OUT */ DIR_DOWN,
};
static_assert(std::size(kActionDirections) == ACTION_COUNT);

int actionDirection(int actionKind) {
  if (actionKind < 0 || actionKind >= ACTION_COUNT) return DIR_NA;
  return kActionDirections[actionKind];
}

}  // namespace MRV
