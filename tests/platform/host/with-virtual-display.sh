#!/usr/bin/env bash
# Runs a command on a virtual X display. Exits 77, which ctest counts as skipped, when xvfb-run is missing.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed (tools/setup installs xvfb)"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
