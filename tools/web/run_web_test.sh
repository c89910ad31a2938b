#!/usr/bin/env bash
# Starts `make web-serve` in a process group of its own (job control on: the job's group is its
# own, whatever started this script), waits for the page to answer, plays it
# in headless Chromium (web_test.py) and stops the server again, whatever the outcome.
set -uo pipefail
cd "$(dirname "$0")/../.."
port=${PORT:-8000}
url=http://127.0.0.1:$port/
if curl -s -o /dev/null "$url"; then
  echo "web-test: something already answers on $url; stop it first"
  exit 1
fi
set -m
make --no-print-directory web-serve PORT="$port" >/dev/null 2>&1 &
server=$!
set +m
trap 'kill -- -"$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  curl -s -o /dev/null "$url" && break
  sleep 0.1
done
# Debian's python, which has selenium, whatever python3 comes first on the PATH.
/usr/bin/python3 tools/web/web_test.py --url "$url" --assets assets --out build-web/screenshots --site build-web/site
