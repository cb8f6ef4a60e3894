// The side panels' stand-in: a turned knob writes its bare value into its
// value label. The pages and the value callbacks are still to come; the
// frame (layout, captions, timeline area, overview map, redraws) is the
// panels folder's own, wired in marevia/wiring.cpp.
#include <string>

#include "app/main_control_table.h"
#include "app/panels_hooks.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "marevia/standins.h"
#include "platform/utf16.h"

namespace {

void showKnobValue(GuiControl*, int id, int value) {
  const KnobDescriptor* knob = knobDescriptorOf(id);
  if (!knob) return;
  const std::u16string text = utf8ToUtf16(std::to_string(value));
  drawControlLabel(&textFont, mainPanel, knob->valueLabel, text.c_str(), valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

}  // namespace

void installPanelsStandIn() {
  panelsHooks = PanelsHooks{};
  for (const KnobDescriptor& knob : knobDescriptors) panelsHooks.knobs.*(knob.callback) = showKnobValue;
}
