# The layers of src/, bottom first; the folders of one entry form one layer.
# A folder may use its own layer's folder and the layers below; the programs'
# folders at the top use none of each other. Sourced by the layout tests, which
# get `layer_of[FOLDER]`, the layer's number.
layers=(
  "util"
  "console"
  "kb"
  "text"
  "analysis"
  "sql"
  "driver"
  "answers"
  "frontend_shared"
  "terminal window web kbtool"
)
declare -A layer_of
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do layer_of[$folder]=$i; done
done
