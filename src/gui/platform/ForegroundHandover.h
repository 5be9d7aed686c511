#pragma once

namespace kgl {

// Lets the running instance take the foreground that this start, begun by the user, holds.
// Windows refuses the foreground to a process the user is not working in unless the one in front
// hands it over; elsewhere nothing is needed.
void HandForegroundToRunningInstance();

}  // namespace kgl
