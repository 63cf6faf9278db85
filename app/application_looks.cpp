/*
 * Holds the looks as constant rows and finds one by its command id.
 */
#include "app/application_looks.h"

#include <algorithm>
#include <iterator>

namespace {

using F = LookFamily;
using S = Office2007Style;

// The columns follow LookDef's field order. Where the third is false, the style is only a filler:
// Blue in row 208 sets nothing.
constexpr LookDef kLooks[] = {
    {205, F::Windows2000, false, S::Blue, false},
    {206, F::OfficeXP, false, S::Blue, false},
    {207, F::WindowsXP, false, S::Blue, false},
    {208, F::Office2003, false, S::Blue, true},
    {209, F::VisualStudio2005, false, S::Blue, true},
    {210, F::VisualStudio2008, false, S::Blue, true},
    {211, F::Office2007, false, S::Blue, true},
    {212, F::Office2007, false, S::Blue, true},
    {213, F::Office2007, false, S::Blue, true},
    {214, F::Office2007, false, S::Blue, true},
    {215, F::Office2007, true, S::Blue, true},
    {216, F::Office2007, true, S::Black, true},
    {217, F::Office2007, true, S::Silver, true},
    {218, F::Office2007, true, S::Aqua, true},
    {219, F::Windows7, false, S::Blue, true},
};

}  // namespace

const LookDef* FindLook(int id) {
  auto found = std::find_if(std::begin(kLooks), std::end(kLooks),
                            [id](const LookDef& look) { return look.id == id; });
  // Points into the constant table, so the caller must not free it. 216 gives the black Office
  // 2007 look, while 204 or 220 gives null.
  return found == std::end(kLooks) ? nullptr : found;
}
