/*
 * Looks the knob up in the table and calls the hook its descriptor names; an unset hook is
 * skipped.
 */
#include "app/knob_value_callback.h"

#include "app/main_control_table.h"
#include "app/panels_hooks.h"
#include "gui/gui_panel.h"

void callKnobValueCallback(int knobId, int value) {
  const KnobDescriptor* knob = knobDescriptorOf(knobId);
  if (!knob || !knob->callback || !mainPanel) return;
  if (RotaryValueCallback callback = panelsHooks.knobs.*(knob->callback)) callback(mainPanel->controls, knobId, value);
}
