graph [
  directed 0
  node [ id 0 label "a" data [ w 1.5 ] ]
  node [ id 1 label "b" ]
  edge [ source 0 target 1 weight 3 ]
]
