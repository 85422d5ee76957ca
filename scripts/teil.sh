# Sourced by CI and the Windows scripts: teil NAME COMMAND... runs the command between two
# lines that name it, the second with how long it took.
teil() {
    local name=$1 anfang=$SECONDS
    shift
    echo "=== $name"
    "$@"
    echo "=== $name: $((SECONDS - anfang)) s"
}
