// The kind records of lines, rectangles, ellipses, groups and horizontal
// rules: lengths in 1/1200 inch, colours as palette indexes. The words named
// `setting` are kept with the file and copied, not used in drawing.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

struct LineObject : DocObject {
    uint16_t colour;  // palette index
    int16_t lineWidth;
    int16_t setting;
};

// Rectangles and ellipses; an ellipse has no corners.
struct ShapeObject : DocObject {
    int16_t margins[4];
    uint16_t reserved;
    Shading fill;
    Border outline;
    int16_t cornerWidth;
    int16_t cornerHeight;
    int16_t setting;
};

struct GroupObject : DocObject {
    int16_t margins[4];
    int32_t referenceX;
    int32_t referenceY;
    int16_t memberCount;
    DocObject* firstMember;  // members chain by their next links; previous of each is the group
};

constexpr uint8_t kRuleSolid = 0x01;
constexpr uint8_t kRuleWidthPercent = 0x04;

struct RuleObject : DocObject {
    uint8_t ruleFlags;
    uint8_t alignment;  // 0 left, 1 right, 2 centred
    int16_t ruleWidth;
    int16_t margins[4];
    uint16_t colours[2];
    int16_t thickness;
    int16_t setting;
};

// Frees what an object of these kinds (and a form field, a table and an OLE
// object) owns besides its record.
void ReleaseShapeObjectParts(Document* document, DocObject* object);
