/*
 * Keeps the rectangles of the first 512 labels drawn since the last clear, while the count runs
 * on.
 */
#include "gui/label_record.h"

DrawnLabel drawnLabels[LABEL_RECORD_CAPACITY];
int drawnLabelCount = 0;

void clearLabelRecord() { drawnLabelCount = 0; }

void recordDrawnLabel(const GuiControl& label) {
  if (drawnLabelCount < LABEL_RECORD_CAPACITY)
    drawnLabels[drawnLabelCount] = {label.id, label.x, label.y, label.width, label.height};
  if (drawnLabelCount < 0x7FFFFFFF) ++drawnLabelCount;
}
