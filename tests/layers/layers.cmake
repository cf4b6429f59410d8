# Each layer sees only the folders below it: an include that reaches up must fail to compile. Each probe
# first compiles an include of the layer's own folder, so a broken probe cannot pass as a refusal.
function(hexstead_layer_probe name layer allowed refused)
  foreach(kind allowed refused)
    set(HEXSTEAD_PROBE_HEADER ${${kind}})
    set(probe ${CMAKE_BINARY_DIR}/layer_probes/${name}_${kind}.cpp)
    configure_file(${CMAKE_SOURCE_DIR}/tests/layers/reach_up.cpp.in ${probe} @ONLY)
    add_test(NAME layers_${name}_${kind} COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      -I${HEXSTEAD_LAYER_${layer}} ${probe})
  endforeach()
  set_tests_properties(layers_${name}_refused PROPERTIES PASS_REGULAR_EXPRESSION "No such file or directory")
endfunction()
hexstead_layer_probe(platform_into_game platform platform/world.h core/player_data.h)
hexstead_layer_probe(platform_into_drawing platform platform/world.h render/screen.h)
hexstead_layer_probe(game_into_drawing game core/player_data.h render/screen.h)
hexstead_layer_probe(game_into_host game core/player_data.h host/program.h)
hexstead_layer_probe(drawing_into_game render platform/world.h core/player_data.h)
hexstead_layer_probe(drawing_into_host render platform/world.h host/program.h)

# The game's own layers: no include from a game folder into a later one beyond the named allowance list.
add_test(NAME layers_game_order COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layers/upward_includes.sh
  ${CMAKE_SOURCE_DIR})
