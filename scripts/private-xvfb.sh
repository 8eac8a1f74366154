# Sourced by the scripts that run programs headless.
#   start_private_xvfb DIR   starts Xvfb on a free display (told through -displayfd once the
#                            server listens), sets xvfb_pid and exports DISPLAY; its log is
#                            DIR/xvfb.log. The caller stops it (kill "$xvfb_pid").
start_private_xvfb() {
  local dir=$1
  exec 3>"$dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ "$(wc -l <"$dir/displayfd")" -ge 1 ] && break; sleep 0.1; done
  if [ "$(wc -l <"$dir/displayfd")" -lt 1 ]; then
    echo "Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '\n' <"$dir/displayfd")"
}
