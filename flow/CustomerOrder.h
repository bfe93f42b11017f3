#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The customer-order scene's controller. The class owns the Cake order the work scenes check.
class CustomerOrder : public Behaviour {
 public:
  static inline int CustomersNumber = 0;
  static inline int CakeCount = 0;
  static inline int CakeShap = 0;
  static inline int CakeShapColor = 0;
  static inline int CakeCreamColor = 0;
  static inline int CakeTopping = 0;
  static inline int CakeCenterTopping = 0;
  static inline std::vector<int> CakeLayerShap;
  static inline std::vector<int> CakeLayerColor;
  static inline std::vector<int> CakeLayerCreamColor;
  static inline std::vector<int> CakeLayerTopping;
  static inline std::vector<int> CakeLayerTopTopping;
};

}  // namespace cake
