#!/usr/bin/env bash
# Sets up and builds the operator program alone, then starts it; under Xvfb when no display is set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" program
cd "$root"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/penDotPrinter"
fi
exec "$build/app/penDotPrinter"
