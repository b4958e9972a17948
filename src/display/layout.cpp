#include "display/layout.h"

#include "shell/app.h"

namespace dl {

namespace {

bool DoesNotFit(const App& app, const Rect& r) {
  Size client = app.platform.window.clientSize();
  return client.width < r.right || client.height < r.bottom;
}

}  // namespace

void ComputeLayout(App& app) {
  Size client = app.platform.window.clientSize();
  int mode = app.ws.FieldSize;
  int reserve = mode != 0 ? app.settings.MacroRowsOnScreen * 18 : 0;
  int rows = (client.height - 77 - reserve) / kRowHeight;
  int groups = (client.width - 114) / GroupWidth[mode];
  app.view.VisibleRows = static_cast<int16_t>(rows < 0 ? 0 : rows);
  app.view.VisibleGroups = static_cast<int16_t>(groups < 0 ? 0 : groups);
  app.view.VisibleDays = static_cast<int16_t>(DaysPerGroup[mode] * app.view.VisibleGroups);
}

int MacroAreaTop(const App& app) {
  return app.view.VisibleRows * kRowHeight + 76;
}

Rect CellRect(const App& app, int name, int day, bool* hidden) {
  const View& v = app.view;
  int mode = app.ws.FieldSize;
  int offset = day - v.FirstVisibleDay;
  int perGroup = DaysPerGroup[mode];
  // Floor division keeps days left of the view on the left of the grid.
  int group = offset >= 0 ? offset / perGroup : -((-offset + perGroup - 1) / perGroup);
  int inGroup = offset - group * perGroup;
  Rect r;
  r.left =
      kFirstGroupLeft + GroupMargin[mode] + group * GroupWidth[mode] + inGroup * CellStep[mode];
  r.right = r.left + CellWidth[mode];
  r.top = kFirstRowTop + kRowHeight * (name - v.FirstVisibleName);
  r.bottom = r.top + 13;
  if (hidden) {
    *hidden = name < v.FirstVisibleName || name >= app.ws.NameCount ||
              name >= v.FirstVisibleName + v.VisibleRows || day < v.FirstVisibleDay ||
              day >= app.ws.DayCount || day >= v.FirstVisibleDay + v.VisibleDays;
  }
  return r;
}

Rect StatusBoxRect(const App& app, int box, bool* doesNotFit) {
  static constexpr Rect kBoxes[3] = {{70, 4, 108, 18}, {170, 4, 216, 18}, {266, 4, 394, 18}};
  Rect r = box >= 0 && box < 3 ? kBoxes[box] : Rect{0, 0, 30000, 0};
  if (doesNotFit) *doesNotFit = DoesNotFit(app, r);
  return r;
}

Rect MacroTextRect(const App& app, int k, bool* doesNotFit) {
  int j = k % 5;
  int y = MacroAreaTop(app) + 18 * (k / 5);
  Rect r{34 + 123 * j, y, 125 + 123 * j, y + 17};
  if (doesNotFit) *doesNotFit = DoesNotFit(app, r);
  return r;
}

}  // namespace dl
