// The runner under node draws no chart: cairo is not built for it. It plays and replays the
// same; the summary says the chart was not written.
#include "app/autopilot/chart.h"

namespace sk::autopilot {

std::string write_chart(const RunRecord&, const std::filesystem::path&) {
  return "no chart in the browser build";
}

}  // namespace sk::autopilot
