#!/bin/sh
# The line's database on a real PostgreSQL server on loopback (run as the postgres user when
# root), with kelvane run as a station would: sh LineDatabase.sh PROGRAM
# Exit 77 (skipped) when PostgreSQL's programs are not installed.
k="$1" fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ] || ! command -v psql >/dev/null ||
    ! command -v sqlite3 >/dev/null; then
    echo "SKIP: PostgreSQL's initdb and pg_ctl (package postgresql) or sqlite3 are missing"
    exit 77
fi
as_postgres() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "SKIP: no postgres user to run the server as"
    exit 77
fi

dir=$(mktemp -d) && chmod 755 "$dir"
cluster="$dir/cluster"
mkdir "$cluster" "$dir/socket" && chmod 700 "$cluster"
[ "$(id -u)" -eq 0 ] && chown postgres "$cluster" "$dir/socket"
cleanup() {
    as_postgres "$bin/pg_ctl" -D "$cluster" -m immediate stop >/dev/null 2>&1
    rm -rf "$dir"
}
trap cleanup EXIT
as_postgres "$bin/initdb" -D "$cluster" -A trust -U line -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log"; exit 1; }
server() {  # start | restart
    as_postgres "$bin/pg_ctl" -D "$cluster" -w -t 30 -l "$dir/socket/server.log" -m fast \
        -o "-p $port -k $dir/socket -c listen_addresses=127.0.0.1 -c fsync=off" "$1" >/dev/null
}
# A free port: a random one where the server starts, stopped again for the offline case.
port=0
for try in 1 2 3 4 5 6 7 8; do
    port=$((20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 40000))
    server start && as_postgres "$bin/pg_ctl" -D "$cluster" -w -m fast stop >/dev/null && break
    port=0
done
[ $port -ne 0 ] || { cat "$dir/socket/server.log"; echo "the server does not start"; exit 1; }
sql() { psql -X -q -A -t -h 127.0.0.1 -p "$port" -U line -d results -c "$1" 2>&1; }
# The password is not needed (trust) but written into the URI: it must show nowhere.
url="postgresql://line:s3cret-Pw@127.0.0.1:$port/results"
shown="postgresql://line@127.0.0.1:$port/results"
out="$dir/out" err="$dir/err"
run() {  # STATUS ARGUMENTS...
    want=$1; shift; "$k" "$@" >"$out" 2>"$err"; got=$?
    [ $got -eq "$want" ] || fail "kelvane $*: status $got, not $want: $(head -c 600 "$err")"
    cat "$out" "$err" >>"$dir/all-output"
}
has() { grep -qF -- "$2" "$1" || fail "'$2' missing in: $(head -c 600 "$1")"; }

# 1. The server is not there yet: the measurements go on, the records wait in the journal.
journal="$dir/station-a.sqlite"
start=$(date +%s)
run 0 --simulate --measure obw --measure ch-power --dut SN-1 --results "$url" --journal "$journal"
has "$err" "kelvane: 2 records wait for $shown ("
has "$err" "; kelvane --sync $shown --journal $journal uploads them"
[ $(($(date +%s) - start)) -le 10 ] || fail "an unreachable server held up the run"
run 1 --sync "$url" --journal "$journal"
has "$err" "kelvane: cannot upload to $shown: "
has "$err" "2 records wait"

server start || { cat "$dir/socket/server.log"; exit 1; }
as_postgres "$bin/createdb" -h 127.0.0.1 -p "$port" -U line results || fail "createdb"
run 0 --sync "$url" --journal "$journal"
has "$out" "kelvane: 2 records uploaded to $shown; 0 wait"
[ "$(sql 'SELECT count(*) FROM records')" = 2 ] || fail "offline records: $(sql 'SELECT count(*) FROM records')"
# 2. --sync twice, and after a lost answer (the journal not marked): still one row each.
run 0 --sync "$url" --journal "$journal"
has "$out" "kelvane: 0 records uploaded to $shown; 0 wait"
sqlite3 "$journal" "UPDATE deliveries SET sent = NULL" || fail "journal not reset"
run 0 --sync "$url" --journal "$journal"
has "$out" "kelvane: 2 records uploaded to $shown; 0 wait"
[ "$(sql 'SELECT count(*) FROM records')" = 2 ] || fail "a second --sync added rows"
[ "$(sql 'SELECT count(*) FROM record_values')" = 3 ] || fail "values: $(sql 'SELECT count(*) FROM record_values')"
[ "$(sql 'SELECT count(*) FROM runs')" = 1 ] || fail "runs: $(sql 'SELECT count(*) FROM runs')"

# 3. One record, straight through: on the server before the program ends, nothing waits.
# Its URI with a second password as a parameter, and a trace of the run, which names the URI.
run 0 --simulate --measure acp --dut SN-2 --operator Ana --results "$url?password=s3cret-Two" \
    --journal "$journal" --trace "$dir/trace.txt"
grep -qF -- "--results $shown --journal" "$dir/trace.txt" || fail "the trace's header: $(head -n 1 "$dir/trace.txt")"
[ -s "$err" ] && fail "a record that reached the server left a notice: $(cat "$err")"
[ "$(sql "SELECT dut || ' ' || operator || ' ' || verdict || ' ' || outcome FROM records WHERE measurement = 'acp'")" = "SN-2 Ana pass completed" ] ||
    fail "acp record: $(sql "SELECT * FROM records WHERE measurement = 'acp'")"
[ "$(sql "SELECT count(*) FROM record_values v JOIN records r USING (record_id) WHERE r.measurement = 'acp' AND v.limit_value = -45 AND v.margin > 0")" = 2 ] ||
    fail "acp values with their limits"

# 4. A record that the server refuses half-way (its values) leaves nothing there, and waits.
sql "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS \$\$ BEGIN RAISE EXCEPTION 'refused on purpose'; END \$\$;
     CREATE TRIGGER refuse BEFORE INSERT ON record_values FOR EACH ROW WHEN (NEW.name = 'occupied_bandwidth') EXECUTE FUNCTION refuse();" >/dev/null
run 0 --simulate --measure obw --dut SN-3 --results "$url" --journal "$journal"
has "$err" "1 record waits for $shown (the server refused the record "
has "$err" "refused on purpose"
[ "$(sql "SELECT count(*) FROM records WHERE dut = 'SN-3'")" = 0 ] || fail "half a record on the server"
sql "DROP TRIGGER refuse ON record_values" >/dev/null
run 0 --sync "$url" --journal "$journal"
has "$out" "kelvane: 1 record uploaded to $shown; 0 wait"
[ "$(sql "SELECT count(*) FROM record_values v JOIN records r USING (record_id) WHERE r.dut = 'SN-3'")" = 2 ] ||
    fail "the refused record's values after --sync"

# 5. Eight stations at once, five records each, each with its journal; the server restarts while
# they run. After each station's --sync every record is on the server once.
pids=""
for n in 1 2 3 4 5 6 7 8; do
    "$k" --simulate --measure obw --repeat 5 --station "station-$n" --dut "DUT-$n" --results "$url" \
        --journal "$dir/line-$n.sqlite" >"$dir/line-$n.out" 2>"$dir/line-$n.err" &
    pids="$pids $!"
done
sleep 1
server restart || fail "the server did not restart"
for pid in $pids; do wait "$pid" || fail "a station ended with status $? during the restart"; done
cat "$dir"/line-*.err >>"$dir/all-output"
for n in 1 2 3 4 5 6 7 8; do
    run 0 --sync "$url" --journal "$dir/line-$n.sqlite"
    has "$out" "; 0 wait"
done
# Records (each once), values and runs.
stations=$(sql "SELECT (SELECT count(*) || ' ' || count(DISTINCT record_id) FROM records WHERE station LIKE 'station-%')
    || ' ' || (SELECT count(*) FROM record_values v JOIN records r USING (record_id) WHERE r.station LIKE 'station-%')
    || ' ' || (SELECT count(DISTINCT station) || ' ' || count(*) FROM runs WHERE station LIKE 'station-%')")
[ "$stations" = "40 40 80 8 8" ] || fail "the stations' records, values and runs: $stations"

# 6. The history, from the server.
run 0 --history "$url" --measurement obw --history-by station
has "$out" "History of $shown: 42 records, measurement obw"
has "$out" "obw at station-5: 5 runs, 1 DUT, 5 pass, 0 fail, 0 incomplete, first-pass yield 100.0 % (1 of 1)"
has "$out" "occupied_bandwidth"
run 0 --history "$url" --since 2000-01-01 --station nowhere
has "$out" ": 0 records, since 2000-01-01T00:00:00.000Z, station nowhere"

# 7. The password is in no message and no journal.
cat "$dir"/*.sqlite "$dir/trace.txt" >>"$dir/all-output" 2>/dev/null
grep -q "s3cret" "$dir/all-output" && fail "the password was shown or kept"

[ $fails -eq 0 ] || { echo "$fails failed"; exit 1; }
echo "LineDatabase: all passed"
