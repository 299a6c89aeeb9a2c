# Read by ctest after the discovered tests of this folder.
foreach(layout "Geo Treemap" "SunBurst")
  string(REPLACE " " "" suffix "${layout}")
  set_tests_properties("reliability_deep_input_test.OtherLayouts/MillionNodePath.IsLaidOutWhole/${suffix}  # GetParam() = ${layout}"
                       PROPERTIES RUN_SERIAL TRUE)
endforeach()
