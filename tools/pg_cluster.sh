#!/usr/bin/env bash
# A private PostgreSQL cluster on a free loopback port, with TLS and password
# authentication, for the tests and the demo.
#   tools/pg_cluster.sh start FOLDER   prints shell assignments to eval
#   tools/pg_cluster.sh stop FOLDER
# The server refuses to run as root, so as root it runs as the postgres user.
set -euo pipefail
action=${1:?start|stop}
dir=$(realpath -m "${2:?folder}")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server not installed" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
stop)
    [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    exit 0 ;;
start) ;;
*) echo "usage: $0 start|stop FOLDER" >&2; exit 2 ;;
esac

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
"$here/make_certs.sh" "$dir/tls"
password_file="$dir/password"
[ -f "$password_file" ] || head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 16 >"$password_file"
password=$(cat "$password_file")
# The last port again when it is free, so that stored settings stay right.
port=$(python3 - "$dir/port" <<'PY'
import socket, sys
def free(p):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
        return s.getsockname()[1]
    except OSError:
        return None
    finally:
        s.close()
try:
    last = int(open(sys.argv[1]).read())
except (OSError, ValueError):
    last = 0
print((last and free(last)) or free(0))
PY
)

if [ ! -f "$dir/data/PG_VERSION" ]; then
    mkdir -p "$dir/data"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir" "$dir/data"
    pwfile=$(mktemp)
    printf '%s\n' "$password" >"$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres "$pwfile"
    as_owner "$bin/initdb" -D "$dir/data" -U qalbenta --pwfile="$pwfile" -A scram-sha-256 -E UTF8 \
        --locale=C.UTF-8 >/dev/null
    rm -f "$pwfile"
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
ssl = on
ssl_cert_file = 'server.pem'
ssl_key_file = 'server.key'
fsync = off
CONF
    printf 'host all all 127.0.0.1/32 scram-sha-256\n' >"$dir/data/pg_hba.conf"
    [ "$(id -u)" -eq 0 ] && chown -R postgres "$dir/data"
fi
# The folder's certificate at every start: it is made again when it runs out.
renewed=false
for f in server.pem server.key; do
    cmp -s "$dir/tls/$f" "$dir/data/$f" && continue
    cp "$dir/tls/$f" "$dir/data/$f"
    renewed=true
done
[ "$(id -u)" -eq 0 ] && chown postgres "$dir/data/server.pem" "$dir/data/server.key"
chmod 600 "$dir/data/server.key"
# The port moves with every start, so it is given on the command line; a
# cluster already running keeps its own, and rereads a renewed certificate.
if as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    port=$(sed -n 4p "$dir/data/postmaster.pid")
    $renewed && as_owner "$bin/pg_ctl" -D "$dir/data" reload >/dev/null
else
    as_owner "$bin/pg_ctl" -D "$dir/data" -o "-p $port" -l "$dir/server.log" -w -t 30 start >/dev/null
fi
echo "$port" >"$dir/port"
# Readable by the tests and the demo, which may run as another user.
chmod 644 "$dir/tls/ca.pem"
echo "QALBENTA_TEST_PG_HOST=127.0.0.1"
echo "QALBENTA_TEST_PG_PORT=$port"
echo "QALBENTA_TEST_PG_USER=qalbenta"
echo "QALBENTA_TEST_PG_PASSWORD=$password"
echo "QALBENTA_TEST_PG_DATABASE=postgres"
echo "QALBENTA_TEST_CA_DIR=$dir/tls"
