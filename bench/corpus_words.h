/*
 * Fixed word lists that gen_corpus draws from through Random::Pick, which takes the array size
 * from the array type, so each entry is equally likely and entries can be added or removed without
 * touching a count. The picks come from a seeded splitmix64 stream, so editing, reordering or
 * resizing any list changes the bytes written for a given member count and seed. The lists combine
 * into framework names, class-name prefixes, method and member names, argument lists and
 * abstracts.
 */
#pragma once
// Word lists from which gen_corpus builds names, argument lists and abstracts.

#include <cstddef>

// FrameworkName builds "Zt" + domain + suffix + framework index and takes the first three letters
// of the domain for the class-name prefix: Curve with Modeler gives ZtCurveModeler0 and prefix
// CurM. Every entry needs at least three characters for that substring.
inline const char* const kDomains[] = {
    "Curve",     "Surface",   "Solid",    "Mesh",      "Sketch",   "Assembly", "Drafting",   "Kinematics",
    "Material",  "Render",    "Visual",   "Dialog",    "Command",  "Document", "Storage",    "Network",
    "Script",    "Knowledge", "Analysis", "Tolerance", "Fastener", "Sheet",    "Mold",       "Tube",
    "Wire",      "Plant",     "Process",  "Machining", "Robot",    "Layout",   "Catalog",    "Search",
    "Lifecycle", "Product",   "Feature",  "Topology",  "Geometry", "Measure",  "Annotation", "Import",
    "Export",    "Translate", "Simulate", "Optimize",  "Inspect",  "Report"};

// Only the first letter of the suffix reaches the prefix. Distinct domains can still share a
// prefix (Product and Process both give Pro), and UniqueTopName then keeps class names apart by
// appending a number.
inline const char* const kFwSuffixes[] = {"Interfaces", "Modeler", "Services", "UI",     "Base",
                                          "Kernel",     "Tools",   "Access",   "Engine", "Objects"};

// CamelWords joins a drawn number of these with no separator. The result feeds class, method,
// property, data-member, enum and global names. After an i, o or io prefix it also forms argument
// names.
inline const char* const kNouns[] = {
    "Curve",    "Surface",   "Body",      "Feature",    "Sketch",   "Document", "Part",      "Shape",   "Node",
    "Edge",     "Face",      "Vertex",    "Point",      "Line",     "Plane",    "Axis",      "Frame",   "Matrix",
    "Vector",   "Attribute", "Parameter", "Constraint", "Relation", "Material", "Layer",     "View",    "Camera",
    "Light",    "Scene",     "Selection", "Filter",     "Command",  "Panel",    "Editor",    "Factory", "Manager",
    "Service",  "Session",   "Context",   "Cache",      "Stream",   "Buffer",   "Reader",    "Writer",  "Parser",
    "Handler",  "Listener",  "Event",     "Item",       "Link",     "Path",     "Tree",      "Graph",   "Table",
    "Column",   "Row",       "Cell",      "Unit",       "Value",    "Range",    "Bound",     "Box",     "Sphere",
    "Cylinder", "Cone",      "Torus",     "Spline",     "Knot",     "Pole",     "Weight",    "Degree",  "Tolerance",
    "Angle",    "Length",    "Area",      "Volume",     "Mass",     "Density",  "Color",     "Texture", "Style",
    "Font",     "Text",      "Label",     "Tag",        "Key",      "Map",      "Set",       "Array",   "Iterator",
    "Cursor",   "Provider",  "Extension", "Adapter",    "Proxy",    "Owner",    "Parent",    "Child",   "Root",
    "Leaf",     "Mode",      "State",     "Status",     "Option",   "Setting",  "Profile",   "Pattern", "Hole",
    "Pad",      "Pocket",    "Fillet",    "Chamfer",    "Draft",    "Shell",    "Thickness", "Offset",  "Sweep",
    "Loft",     "Blend"};

// A method name is one verb plus zero to two nouns, so a bare Get can occur. Global function names
// put the framework prefix before the verb.
inline const char* const kVerbs[] = {
    "Get",      "Set",     "Add",       "Remove",   "Create", "Delete", "Find",   "Compute", "Update",   "Is",
    "Has",      "Count",   "List",      "Apply",    "Reset",  "Load",   "Save",   "Open",    "Close",    "Insert",
    "Move",     "Copy",    "Convert",   "Validate", "Check",  "Build",  "Attach", "Detach",  "Register", "Unregister",
    "Evaluate", "Project", "Intersect", "Split",    "Merge",  "Sort",   "Clear",  "Init"};

// Several entries hold &, < or >, which AppendEscaped turns into entities inside the argList
// attribute. The flat shape draws 3 to 8 of these per method and the nested shape 0 to 2, and
// about 3% of lists get a trailing const.
inline const char* const kArgTypes[] = {"int",
                                        "double",
                                        "unsigned int",
                                        "bool",
                                        "const char*",
                                        "float",
                                        "const ZtString&",
                                        "ZtString&",
                                        "ZtObject*",
                                        "ZtObject**",
                                        "const ZtVector&",
                                        "ZtVector&",
                                        "ZtMatrix*",
                                        "ZtList<ZtObject*>&",
                                        "const ZtList<int>&",
                                        "ZtBaseUnknown_var&",
                                        "long",
                                        "size_t"};

// Used both for argument names and, after an underscore, for data-member names, as in
// _ioCurveEdge.
inline const char* const kArgPrefixes[] = {"i", "o", "io"};

// The first word of every abstract.
inline const char* const kAbstractVerbs[] = {"Returns", "Sets",    "Retrieves",  "Defines",   "Computes",
                                             "Creates", "Removes", "Represents", "Describes", "Manages",
                                             "Checks",  "Builds",  "Lists",      "Gives",     "Holds"};

// Abstract appends a space and one of these until the text reaches a target of 30 to 120 bytes. It
// then cuts the text to 117 bytes and trims trailing blanks, so the last word may be cut short
// before the optional " & " and the full stop.
inline const char* const kAbstractWords[] = {
    "the",       "a",        "of",        "to",        "in",      "for",       "with",     "from",      "by",
    "on",        "current",  "given",     "selected",  "object",  "objects",   "value",    "values",    "curve",
    "surface",   "body",     "feature",   "document",  "list",    "interface", "class",    "parameter", "parameters",
    "attribute", "name",     "type",      "index",     "number",  "geometry",  "topology", "context",   "session",
    "result",    "position", "direction", "tolerance", "mode",    "element",   "elements", "child",     "parent",
    "node",      "tree",     "owner",     "reference", "model",   "view",      "whether",  "if",        "is",
    "are",       "can",      "be",        "used",      "defined", "valid",     "default",  "new",       "existing"};

// Deprecation tags: a handful of releases.
inline const char* const kReleaseTags[] = {"V5R8", "V5R12", "V5R14", "V5R16", "V5R19", "V5R21", "V6R1", "V6R2", "V6R3"};

// Parents that nobody documents: the class becomes an orphan of the tree.
inline const char* const kExternalBases[] = {"std::exception", "ZtBaseUnknownImpl", "ZtExternalObject"};
