#pragma once
// The loading dialog: the counts of one day or one person, stepped through with a scroll bar.

namespace dl {

struct App;

// Shows the loading of every day starting at day; when its buffers cannot be had it says
// "Unable to allocate memory" and does not open.
void OpenLoadingByDay(App& app, int day);
// Shows the loading of every person starting at name; the buffers as for OpenLoadingByDay.
void OpenLoadingByPerson(App& app, int name);

}  // namespace dl
