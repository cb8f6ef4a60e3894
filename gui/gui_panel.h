#pragma once
// Control lists: creation, the constructors (one a kind that the program
// makes), look-up by id, and the getters and setters the program uses. The
// setters that redraw paint the control into the main window.
#include "gui/gui_control.h"

#include <cstdint>

struct GuiWindow;

// The main window's list, and the lists of the two dialogs whose scroll bars
// the kit addresses directly (set by their owners while they exist).
extern GuiPanel* mainPanel;
extern GuiPanel* objectSelectionPanel;
extern GuiPanel* placeSearchPanel;

// Marks a pointer argument of reconfigureChoice that keeps the old field.
inline const std::uint8_t* keepImage() { return reinterpret_cast<const std::uint8_t*>(-1); }
inline std::int32_t* keepValueTable() { return reinterpret_cast<std::int32_t*>(-1); }

GuiPanel* createPanel(int capacity);
void destroyPanel(GuiPanel* panel);
int findControl(const GuiPanel* panel, int id);

void addButton(GuiPanel* panel, int x, int y, int width, int height, int id,
               const std::uint8_t* image0, const std::uint8_t* image1, const std::uint8_t* image2,
               const std::uint8_t* mask);
void addToggle(GuiPanel* panel, int x, int y, int width, int height, int id, int checked,
               const std::uint8_t* image0, const std::uint8_t* image1, const std::uint8_t* image2,
               const std::uint8_t* image3, const std::uint8_t* image4, const std::uint8_t* image5);
void addRadioButton(GuiPanel* panel, int x, int y, int width, int height, int id, int checked,
                    int groupIndex, int groupSize, const std::uint8_t* image0,
                    const std::uint8_t* image1, const std::uint8_t* image2,
                    const std::uint8_t* image3, const std::uint8_t* image4,
                    const std::uint8_t* image5);
void addModeTab(int x, int id, int checked, int groupIndex);
void addFrame(GuiPanel* panel, int x, int y, int width, int height, int id);
void addHotArea(GuiPanel* panel, int x, int y, int width, int height, int id, AreaCallback onValue,
                AreaCallback onPress, AreaCallback onRelease);
void addLabel(GuiPanel* panel, int x, int y, int width, int height, int flags, int id);
void addScrollBar(GuiPanel* panel, int total, int x, int y, int width, int height, int id,
                  int position, int visibleCount, int orientation, const std::uint8_t* image0,
                  const std::uint8_t* image1, const std::uint8_t* image2,
                  const std::uint8_t* image3, const std::uint8_t* image4,
                  const std::uint8_t* image5, PlainCallback onValue);
void addChoice(GuiPanel* panel, int entryCount, std::int32_t* valueTable, int x, int y, int width,
               int id, int initialValue);
void addRotaryControl(GuiPanel* panel, int x, int y, int id, int minimum, int maximum, int value,
                      RotaryValueCallback onValue);
void addTextField(GuiPanel* panel, int x, int y, int width, int height, int flags, int id,
                  char16_t* text, int maxLength, GuiFont* font, int backgroundColor);

// Getters; 0 for an id that is not in the list.
int getChoiceValue(const GuiPanel* panel, int id);
int getControlChecked(const GuiPanel* panel, int id);
int getScrollPosition(const GuiPanel* panel, int id);
int getControlValue(const GuiPanel* panel, int id);
int getListScrollTotal(const GuiPanel* panel);

void setControlVisible(GuiPanel* panel, int id, int visible);
void setControlDisabled(GuiPanel* panel, int id, int disabled);
void setControlChecked(int id, int value);
void checkRadioControl(GuiPanel* panel, int id, GuiWindow* window);
void setControlValue(int id, GuiPanel* panel, int value);
void setRotaryMin(int id, int minimum);
void setRotaryMax(int id, int maximum);
void setChoiceValue(int id, GuiPanel* panel, int value);
void setScrollPosition(int id, GuiPanel* panel, int position);
void setControlTooltip(int id, int textId);
void setControlRect(int id, int x, int y, int width, int height);
void setControlPos(int id, int x, int y);
void resetControlAsLabel(int x, int y, int width, int height, int flags, int id);
void reconfigureChoice(int x, GuiPanel* panel, int y, int width, int height, int flags, int id,
                       int value, int entryCount, int columns, const std::uint8_t* image0,
                       const std::uint8_t* image1, const std::uint8_t* image2,
                       const std::uint8_t* mask,
                       const std::uint8_t* const framePieces[FRAME_PIECE_COUNT], int frameSize,
                       std::int32_t* valueTable);
void bindObjectNameField(char16_t* text);
void configureStripScrollBar(int total, int visibleCount, int x, int y, int width, int position);
void setObjectGridScroll(int row, int totalRows);
void setPlaceResultCount(int count);

// The scroll-bar thumb: length and offset from the position, with the least
// thumb length given (25 for new bars, 2 x frameSize + 1 elsewhere).
void computeScrollThumb(GuiControl& bar, int minimumLength);
// Length of the bar along its orientation; 0 for an orientation it has none.
int scrollBarLength(const GuiControl& bar);
// The item total the bar computes with: at least 1.
int scrollTotal(const GuiControl& bar);
