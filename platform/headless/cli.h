// The headless app on the command line: commands from a script or standard input, one JSON
// answer a line on standard output.
#pragma once

#include <iosfwd>

#include "platform/headless/driver.h"

namespace headless {

// Runs the app with `start` building its content until the input ends; returns the exit code
// (2 when the script cannot be read). `extend` may add the app's own commands to the driver.
int run(const Options& options, const StartFn& start, const std::function<void(Driver&)>& extend = {});

// Answers every command line of `in` on `out`, one line each, flushed at once so that a tool
// on the other end of a pipe can wait for it.
void runScript(Driver& driver, std::istream& in, std::ostream& out);

}  // namespace headless
