Creator "yFiles"
Version "2.2"
graph
[
  hierarchic 1
  label "Pipes"
  directed 1
  node
  [
    id 0
    label "Intake"
    flow 12
    graphics
    [
      x 100.0
      y 50.0
      w 60.0
      h 30.0
      type "rectangle"
      fill "#FF9900"
      outline "#000000"
    ]
    LabelGraphics [ text "Intake" fontSize 12 ]
  ]
  node
  [
    id 1
    label "Filter &quot;A&quot;"
    flow 7.5
    gid 3
    graphics [ x 200.0 y 80.0 w 40.0 h 40.0 fill "#3366FF" ]
  ]
  node
  [
    id 2
    flow 3
    gid 3
    note "ok"
    graphics [ x 260.0 y 80.0 ]
    LabelGraphics [ text "Drain" ]
  ]
  node
  [
    id 3
    label "Treatment"
    isGroup 1
    graphics [ x 230.0 y 80.0 w 160.0 h 90.0 fill "#F5F5F5" ]
  ]
  edge
  [
    source 0
    target 1
    label "main"
    graphics [ fill "#FF0000" width 2 ]
  ]
  edge [ source 1 target 2 weight 0.25 ]
]
