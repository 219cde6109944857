// The joint as the geometry and the 3D model see it: the module's point
// functions, each component's surface, type and path kinds, the parameter
// texts and surface answers the lines need, the errors that stop a sweep,
// the scene the 3D text writes into and the program settings the 3D
// builders read. The program's joint (JointWindow) answers through its
// module; a test may answer with closed forms.
#pragma once

class PathSet;
class SceneModel;
class ShapeParams;
struct CutPoint;

class JointFace {
public:
    // The module's point functions; 0 when there is no module to ask.
    virtual int doPoint(CutPoint* out, float radius1, float radius2, float angle, int component, int end,
                        unsigned flags) = 0;
    virtual int do3DPoint(CutPoint* out, int component, float radius, float axial, float angle) = 0;
    virtual int mapPoint(const CutPoint* p3d, CutPoint* flat, int component) = 0;
    virtual int mapTo3D(CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                        unsigned flags) = 0;

    // The surface of component i, made on first use and owned by the joint;
    // null when the component has no surface type.
    virtual ShapeParams* shape(int i) = 0;
    // The surface type the module gives component i (SHAPE_*; 0 none).
    virtual int componentType(int i) = 0;
    // The path kind (PM_*) of a component end.
    virtual int pathMode(int component, int end) = 0;
    // The module's class name; "" without a module.
    virtual const char* moduleClass() const = 0;
    // The text of a parameter ("Units"); the text stays valid until the next call.
    virtual const char* getS(const char* name) = 0;

    // Fills out's dimensions with the module's answer for component.
    virtual void fillShape(int component, ShapeParams* out) = 0;
    // Whether the module has a dialog to be asked again for a surface.
    virtual bool hasDialog() const = 0;

    // Non-zero when the joint lists an error of the component end: a sweep
    // for it stops.
    virtual int errorListed(int component, int end) const = 0;
    // Non-zero when code, a point function's result, carries an error of the
    // whole component or of every component.
    virtual int errorInResult(unsigned code, int component) const = 0;

    // The joint's 3D scene; the geometry itself never reads it.
    virtual SceneModel* sceneModel() = 0;

    // Program settings as the 3D builders read them ("Annotate", the line
    // colours): the value text of a setting, null when there is no such
    // setting; its integer value, 0 when there is none; and the points of a
    // displayed line that the "Resolution" setting asks for.
    virtual const char* setting(const char* key) const = 0;
    virtual int settingInt(const char* key) const = 0;
    virtual int resolution() const = 0;

    // What the 3D builders read of the joint beyond the above; a joint
    // without them answers no path store, diameters of 0 and no messages.
    // The joint's path store (its render views); null when it has none.
    virtual PathSet* pathStore() { return nullptr; }
    // The module's outside diameter of a component and its second diameter
    // (the inside diameter of a pipe or cone, the thickness of a plate).
    virtual float odOf(int) { return 0.0f; }
    virtual float wallOf(int) { return 0.0f; }
    // Adds (code, text) to the joint's messages, once.
    virtual void addMessage(int, const char*) {}
    // 1 when a warning of the component (or of every component) has exactly this text.
    virtual int hasMessage(int, const char*) const { return 0; }

    virtual ~JointFace() = default;
};
