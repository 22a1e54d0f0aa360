# Sourced by the end-to-end scripts that click the settings panel: where a setting's row lies,
# read from the order of the settings table, so that a new setting moves no click by hand.
#
# The panel's rows in ImGui's default style (13-pixel font): the panel 10 from the window's top,
# a title bar of 19 and a padding of 8 above the first line (13 high), then per group a separator
# and a title (21), per setting a row (19 high, 23 apart).
settingsTable="$(dirname "${BASH_SOURCE[0]}")/../../../src/app/Settings.cpp"

# The window row through the middle of setting $1's row in the panel.
panel_row_y() {
  local groups
  groups=$(grep -oE '^ *\{"[a-z-]+", SettingGroup::[A-Za-z]+' "$settingsTable" |
    sed -E 's/^ *\{"([a-z-]+)", SettingGroup::([A-Za-z]+)/\1 \2/' |
    awk -v name="$1" '
      $2 != group { groups++; group = $2 }
      $1 == name { print groups, rows + 0; found = 1; exit }
      { rows++ }
      END { if (!found) exit 1 }') || fail "no setting named $1 in $settingsTable"
  set -- $groups
  echo $((10 + 19 + 8 + 13 + 4 + $1 * 21 + $2 * 23 + 19 / 2))
}
