# cmake -DTOOL=name -P missing_tool.cmake [arguments...]: stands in for a check whose tool the build did not
# find, and fails naming it.
message(FATAL_ERROR "${TOOL} was not found when the build was configured, so this check cannot run; install it "
                    "(scripts/install-deps.sh does) and configure again")
