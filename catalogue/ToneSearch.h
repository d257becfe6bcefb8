#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneCell.h"

namespace tonewell {

// A name or a query as the search compares it: letters in one case, full-width forms as
// their half-width ones, and without spaces, dots and hyphens, so that "ｅ．ｐｉａｎｏ" and
// "epiano" both find "E.Piano 1". Text that is not UTF-8 is compared byte for byte.
std::string FoldForSearch(std::string_view text);

// Finds tones by a part of their name in every map of the catalogue.
class ToneSearch {
 public:
  explicit ToneSearch(const ToneCatalogue& catalogue) : catalogue_(catalogue) {}

  // Every named cell whose name contains the query, both folded: the current map first,
  // then the others in the order of the map radio buttons, each by program, then bank.
  // A query that folds to nothing finds nothing.
  std::vector<ToneCell> Find(std::string_view query, int currentMap) const;

 private:
  struct Entry {
    int program;
    int bank;
    std::string folded;
  };
  // The catalogue's names, folded once, at the first search: start-up does not pay for it.
  void Index() const;

  const ToneCatalogue& catalogue_;
  mutable bool indexed_ = false;
  mutable std::array<std::vector<Entry>, 5> entries_;  // by map
};

}  // namespace tonewell
