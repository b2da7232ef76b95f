#!/bin/bash
# Runs a command with the machine offline to it.
#   scripts/without-network.sh [--proxy | --system-offline] command...
#
# By default, in a network namespace with nothing but the loopback interface
# (up, so that test servers on 127.0.0.1 still answer): no page outside can be
# opened.  Where no namespace can be made (and with --proxy), WinINet's proxy
# is set to a closed port on this machine instead, which no page gets through;
# one line says so.  Either way Wine's winebrowser is disabled, so that a
# navigation that fails opens no browser of the host.
#
# --system-offline: the system itself must report no connection.  Wine asks
# its device services for the network, and those of the running session live
# outside the namespace, so the command gets a Wine session of its own inside
# it, on the prefix ($WINEPREFIX) seen through an overlay that keeps nothing
# it writes.  Fails with a message where this cannot be set up.
set -uo pipefail

mode=any
case "${1:-}" in
--proxy) mode=proxy; shift ;;
--system-offline) mode=system; shift ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 [--proxy | --system-offline] command..." >&2; exit 2; }

export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winebrowser.exe=d"

if [ "$mode" = system ]; then
  if [ -z "${WINEPREFIX:-}" ] || ! unshare -n -m true 2>/dev/null; then
    echo "FAILED: this test needs a system that reports no connection, which takes a network and mount" \
         "namespace (unshare -n -m: root or user namespaces) and WINEPREFIX; they cannot be had here" >&2
    exit 1
  fi
  layer="$(mktemp -d)"
  mkdir "$layer/upper" "$layer/work"
  unshare -n -m --propagation private bash -c '
    layer="$1"; shift
    if ! mount -t overlay overlay -o "lowerdir=$WINEPREFIX,upperdir=$layer/upper,workdir=$layer/work" "$WINEPREFIX"; then
      echo "FAILED: no overlay of the Wine prefix can be mounted here" >&2
      exit 1
    fi
    ip link set lo up 2>/dev/null || echo "note: the loopback interface stays down (no ip command)" >&2
    "$@"
    code=$?
    /usr/lib/wine/wineserver -k 2>/dev/null
    exit $code' without-network "$layer" "$@"
  code=$?
  rm -rf "$layer"
  exit $code
fi

if [ "$mode" = any ]; then
  if unshare -n true 2>/dev/null; then
    exec unshare -n bash -c 'ip link set lo up 2>/dev/null || echo "note: the loopback interface stays down (no ip command)" >&2
exec "$@"' without-network "$@"
  fi
  echo "no network namespace here: offline through a closed local proxy instead" >&2
fi

# A port on which nothing listens: every connection through the proxy is refused.
port=9
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "FAILED: something listens on 127.0.0.1:$port, which must stay closed" >&2
  exit 1
fi
export http_proxy="http://127.0.0.1:$port" https_proxy="http://127.0.0.1:$port"
exec "$@"
