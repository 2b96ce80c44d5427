# Sourced by the set-up scripts: quiet steps whose detail goes to a log file,
# and the Debian packages they need.
#
#   setup_log FILE         starts the log for what follows (default: build/setup.log)
#   step "Building…" CMD…  after setup_log: says the step in one line, runs CMD into
#                          the log; on failure shows the log's last lines and its
#                          path, and exits
#   install_packages [--lean] PKG…
#                          installs those that are missing (with sudo when not root),
#                          waiting up to 10 minutes for another package manager;
#                          --lean leaves out what they only recommend

SETUP_LOG="${SETUP_LOG:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/setup.log}"
# Seconds to wait for apt's or dpkg's lock, held by another program.
APT_LOCK_WAIT="${APT_LOCK_WAIT:-600}"

setup_log() {
  SETUP_LOG="$1"
  mkdir -p "$(dirname "$SETUP_LOG")"
  : >"$SETUP_LOG"
}

# The log's last lines and where the whole of it is; then the script ends.
fail_with_log() {
  echo "$1 failed. The last lines of its log:" >&2
  tail -n 25 "$SETUP_LOG" | sed 's/^/  /' >&2
  echo "The whole log: $SETUP_LOG" >&2
  exit 1
}

step() {
  local what="$1"
  shift
  echo "$what"
  echo "== $what ($*)" >>"$SETUP_LOG"
  "$@" >>"$SETUP_LOG" 2>&1 </dev/null || fail_with_log "${what%…}"
}

# apt-get with its words in English for the log; while another program holds
# apt's or dpkg's lock, it is tried again every few seconds, said once.
apt_get() {
  local started=$SECONDS said="" from
  while :; do
    from=$(($(stat -c %s "$SETUP_LOG") + 1))
    if $SUDO env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o Dpkg::Use-Pty=0 "$@" \
      >>"$SETUP_LOG" 2>&1 </dev/null; then
      return 0
    fi
    tail -c +"$from" "$SETUP_LOG" | grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" ||
      return 1
    if [ $((SECONDS - started)) -ge "$APT_LOCK_WAIT" ]; then
      echo "Another program kept the package manager busy for $((APT_LOCK_WAIT / 60)) minutes." >>"$SETUP_LOG"
      return 1
    fi
    if [ -z "$said" ]; then
      echo "Waiting for another program to finish installing packages (up to $((APT_LOCK_WAIT / 60)) minutes)…"
      said=1
    fi
    sleep 3
  done
}

# The named packages that are not installed, one a line (dpkg-query fails
# when it knows one of them not at all).
missing_packages() {
  local installed p
  installed="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null | awk '$1 == "ii" { print $2 }' || true)"
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || echo "$p"
  done
}

install_packages() {
  local missing options=()
  if [ "${1:-}" = "--lean" ]; then
    options+=(--no-install-recommends)
    shift
  fi
  mapfile -t missing < <(missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: these Debian packages are missing: ${missing[*]}" >&2
      echo "Run this script as root, or install sudo, or install them yourself with apt-get." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  local count="${#missing[@]} packages"
  [ "${#missing[@]}" -eq 1 ] && count="1 package"
  echo "Installing $count…"
  # sudo asks for the password here, on the terminal, not inside the logged steps.
  [ -z "$SUDO" ] || sudo -v || exit 1
  mkdir -p "$(dirname "$SETUP_LOG")"
  echo "== Installing ${missing[*]}" >>"$SETUP_LOG"
  apt_get update -q || fail_with_log "Reading the package lists"
  apt_get install -y -q "${options[@]}" "${missing[@]}" || fail_with_log "Installing ${missing[*]}"
}
