# Sourced by the scripts that start an Xvfb of their own (the headless demo, the tests' shared
# one).
#   start_private_xvfb DIR [ARGS...]   starts Xvfb on a free display (told through -displayfd
#                            once the server listens) with a 1280 x 1024 screen, or with ARGS
#                            when given; sets xvfb_pid and exports DISPLAY. Its log is
#                            DIR/xvfb.log. The caller stops it (kill "$xvfb_pid").
# A server that does not come up within 30 seconds (a busy machine) is ended and started
# again, three times in all; then what it printed is shown.
start_private_xvfb() {
  local dir=$1 try
  shift
  local args=("$@")
  [ ${#args[@]} -gt 0 ] || args=(-screen 0 1280x1024x24)
  for try in 1 2 3; do
    : >"$dir/displayfd"
    exec 3>"$dir/displayfd"
    Xvfb -displayfd 3 "${args[@]}" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 300); do
      [ "$(wc -l <"$dir/displayfd")" -ge 1 ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ "$(wc -l <"$dir/displayfd")" -ge 1 ]; then
      export DISPLAY=":$(tr -d '\n' <"$dir/displayfd")"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    echo "Xvfb did not start (try $try of 3):" >&2
    cat "$dir/xvfb.log" >&2
    sleep "$try"
  done
  xvfb_pid=''
  return 1
}
