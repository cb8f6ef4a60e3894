#pragma once
// What the text painters wrote: the labels a redraw drew into, with the
// rectangles they filled, from the last clearLabelRecord on. A diagnostic of
// a redraw, as the live block count is one of memory: the layout's checks
// read it to see which captions a page shows.
#include "gui/gui_control.h"

struct DrawnLabel {
  int id;
  int x, y, width, height;
};

constexpr int LABEL_RECORD_CAPACITY = 512;

// The first LABEL_RECORD_CAPACITY labels drawn, in order; drawnLabelCount
// counts them all.
extern DrawnLabel drawnLabels[LABEL_RECORD_CAPACITY];
extern int drawnLabelCount;

void clearLabelRecord();
void recordDrawnLabel(const GuiControl& label);
