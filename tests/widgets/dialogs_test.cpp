// The dialogs interface's helpers.
#include "tests/support/test_helpers.h"
#include "widgets/dialogs.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

TEST(Dialogs, NameFiltersMatchEitherCase)
{
    // Each pattern gains a lower-case copy right after it, so either case matches. "*.*" becomes
    // "*", and the "&" in a description stays as it is.
    const QStringList filters =
        nameFilters("Logo & Bitmap Files|*.SYS;*.BMP|Logo Files|*.SYS|All Files|*.*");
    const QStringList expected = {"Logo & Bitmap Files (*.SYS *.sys *.BMP *.bmp)",
                                  "Logo Files (*.SYS *.sys)", "All Files (*)"};
    EXPECT_EQ(filters, expected);
}

} // namespace
} // namespace quv
