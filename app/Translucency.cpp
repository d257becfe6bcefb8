/*
 * Stores the two widget pointers it is constructed with and acts on neither.
 */
#include "app/Translucency.h"

namespace tonewell {

Translucency::Translucency(QWidget* window, QPushButton* button258, QWidget*)
    : window_(window), button258_(button258) {}

void Translucency::Reset() {}

}  // namespace tonewell
