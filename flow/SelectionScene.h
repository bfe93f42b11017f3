#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The level selection scene's controller: lays out a tile for every level of the table, a
/// page of them at a time, pops them in, and once a level is chosen fills the loading bar,
/// writes the level's parameters and opens the first customer.
class SelectionScene : public Behaviour {
 public:
  std::vector<ObjectHandle> LevelBtn;  ///< the level tiles, level 1 first (placed at awake)
  ObjectHandle Fill;                   ///< the loading panel holding "Bar" (content)
  ObjectHandle LevelTile;              ///< the tile template, placed once a level (content)
  ObjectHandle LevelGrid;              ///< what the tiles are placed under (content)
  ObjectHandle NextPageBtn;            ///< shows the next page of tiles (content)
  ObjectHandle PreviousPageBtn;        ///< shows the page before (content)
  int Columns = 5;                     ///< tiles in a row of a page
  int Rows = 3;                        ///< rows of a page
  Vec3 TileStep{230, -185, 0};         ///< from one tile to the next in a row, and row to row
  int Page = 0;                        ///< the page shown, from 0
  std::vector<int> ListNumber;         ///< the order the buttons pop in
  int number = 0;                      ///< the button index drawn last
  bool isOk = false;                   ///< a level was chosen: the bar is filling

  /// Places a tile for every level of the table and picks the page of the highest open level.
  void awake() override;
  /// Shows the banner, fills in missing unlock counts and starts the button reveal.
  void start() override;
  /// Grows the loading bar while a level is chosen; hands over once it is full.
  void update() override;
  /// A level button was pressed: locks every level and page button and shows the loading panel.
  void SelectLevel(int LevelNumber);
  /// Shows the next page of tiles, popping them in; nothing on the last page.
  void NextPage();
  /// Shows the page before, popping its tiles in; nothing on the first page.
  void PreviousPage();

 private:
  Routine RevealButtons(int round);
  void showPage(int page);
  int pageOf(int index) const;
  int pageCount() const;
  void HandOver();
  int reveals_ = 0;  // the latest reveal; an older one stops
};

}  // namespace cake
