# Shared by test.sh and bench.sh: a throwaway PostgreSQL cluster for one run.
# start_postgres makes one in a temporary folder, owned by an unprivileged user (initdb refuses root), listening only
# on a unix socket in that folder, and exports TESSBROOK_TEST_POSTGRES with its URI. It is stopped and removed when the
# calling shell exits, whatever the cause.

postgres_bin() {
  local folder
  folder=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$folder" ] || { echo "PostgreSQL is not installed" >&2; return 1; }
  echo "$folder"
}

stop_postgres() {
  [ -n "${POSTGRES_FOLDER:-}" ] || return 0
  if [ -f "$POSTGRES_FOLDER/data/postmaster.pid" ]; then
    "${POSTGRES_AS[@]}" "$(postgres_bin)/pg_ctl" -D "$POSTGRES_FOLDER/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$POSTGRES_FOLDER"
  POSTGRES_FOLDER=
}

start_postgres() {
  local bin user
  bin=$(postgres_bin)
  POSTGRES_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/tessbrook-postgres-XXXXXX")
  trap stop_postgres EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  POSTGRES_AS=()
  if [ "$(id -u)" -eq 0 ]; then
    # A user of its own, which the cluster's files belong to.
    user=tessbrook-postgres
    id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    chown "$user" "$POSTGRES_FOLDER"
    POSTGRES_AS=(runuser -u "$user" --)
  fi
  "${POSTGRES_AS[@]}" "$bin/initdb" -D "$POSTGRES_FOLDER/data" -U tessbrook --auth=trust --no-sync \
    -E UTF8 --locale=C.UTF-8 >"$POSTGRES_FOLDER/initdb.log" 2>&1 || { cat "$POSTGRES_FOLDER/initdb.log" >&2; return 1; }
  # No TCP at all: only the socket in the folder, which only this user (and root) can reach.
  "${POSTGRES_AS[@]}" "$bin/pg_ctl" -D "$POSTGRES_FOLDER/data" -l "$POSTGRES_FOLDER/server.log" -w -s \
    -o "-c listen_addresses='' -c unix_socket_directories='$POSTGRES_FOLDER' -c unix_socket_permissions=0700 \
        -c fsync=${POSTGRES_FSYNC:-off} -c max_connections=200 -c shared_buffers=128MB" start ||
    { cat "$POSTGRES_FOLDER/server.log" >&2; return 1; }
  "${POSTGRES_AS[@]}" "$bin/createdb" -h "$POSTGRES_FOLDER" -U tessbrook tessbrook
  # Whoever runs the tests reaches the socket through the folder, so root needs nothing more; another user would.
  export TESSBROOK_TEST_POSTGRES="postgresql:///tessbrook?host=$POSTGRES_FOLDER&user=tessbrook"
}
