#pragma once

#include <vector>

namespace cake {

class World;

/// What one run of the game keeps between scenes: a scene writes it and a later scene reads it.
/// The world owns it and makes it fresh when it is made, so two worlds never share a run.
/// Nothing in it is reset by going home, failing or replaying; each field names who writes it.
struct RunState {
  /// The level chosen last (level selection writes it just before the customer order).
  struct Level {
    int TotleCustomer = 0;   ///< customers to serve in the level
    int TotalCakeLayer = 0;  ///< index of the top cake layer (layers - 1)
    int LayerCounters = 0;   ///< cake layers in each order
    int MyBtnNumber = 0;     ///< the level being played
    float TimerSet = 0;      ///< seconds per customer order
  };
  /// The cake the customer ordered (drawn and filled by the customer-order scene).
  struct Order {
    int CustomersNumber = 0;  ///< the customer character who orders
    int CakeCount = 0;        ///< index of the ordered cake's top layer
    int CakeShap = 0;         ///< shape of every layer, from 1
    int CakeShapColor = 0;    ///< the colour drawn last
    int CakeCreamColor = 0;   ///< the cream drawn last
    int CakeTopping = 0;
    int CakeCenterTopping = 0;
    std::vector<int> CakeLayerShap;        ///< shape of each layer, bottom first
    std::vector<int> CakeLayerColor;       ///< colour of each layer, bottom first
    std::vector<int> CakeLayerCreamColor;  ///< cream of each layer, bottom first
    std::vector<int> CakeLayerTopping;     ///< the one topping
    std::vector<int> CakeLayerTopTopping;  ///< the one centre topping
  };
  /// The level clock of the current customer.
  struct Clock {
    float Timer = 0;         ///< seconds left for the current order
    bool TimerStop = false;  ///< true while the clock runs
  };
  /// The station each work scene's belt shows (set to 0 when its scene starts).
  struct Belts {
    int cakeMaking = 0;
    int topping = 0;
    int packing = 0;
  };
  /// What the player chose at one station that a later station draws.
  struct Choices {
    int MoldSpriteNumber = 0;   ///< mould chosen last, from 0
    int ColorSpriteNumber = 0;  ///< colour chosen last
    int CakeTotalNumber = 0;    ///< copy of the order's top layer index
    int ToppingNumber = 0;      ///< topping chosen last
    int CakeTopNumber = 0;      ///< centre topping chosen last
    int BoxFinalClr = 0;        ///< box chosen last
    int RibbonFinalClr = 0;     ///< ribbon chosen last
  };
  /// Customers served and time-outs.
  struct Counters {
    int LevelCompleteCounter = 1;  ///< 1 + customers served so far in the level
    int FailLevelNumber = 0;       ///< time-outs since the video offer was last shown
  };
  /// The main menu's back key.
  struct Menu {
    bool ExitIsOk = false;  ///< the back key may open the exit popup
  };

  Level level;
  Order order;
  Clock clock;
  Belts belts;
  Choices choices;
  Counters counters;
  Menu menu;
};

/// The run of that world (made fresh with the world).
RunState& run(World& world);

}  // namespace cake
