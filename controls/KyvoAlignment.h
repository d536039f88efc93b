#pragma once

// Where a control puts its text: at the left, at the right or centred. A
// check box uses the first two for the side of its check mark the caption is
// on.

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
