// The view settings of one preview tab. A joint holds 71: record 0 the 3D
// tab, record 1 the prompt tab, record t + 2 the template of component t.
#pragma once

// Record indices.
inline constexpr int VIEW_RECORD_3D = 0;
inline constexpr int VIEW_RECORD_PROMPT = 1;
inline constexpr int VIEW_RECORD_TEMPLATE0 = 2;   // component t at t + 2
inline constexpr int VIEW_RECORD_LAST = 70;        // highest record index
inline constexpr int VIEW_TEMPLATE_MAX = VIEW_RECORD_LAST - VIEW_RECORD_TEMPLATE0 + 1;  // 69 templates

// Positions of the trackbars and the pan.
inline constexpr int VIEW_ZOOM_TEMPLATE = 1000;  // the whole page grid
inline constexpr int VIEW_ZOOM_3D = 500;
inline constexpr int VIEW_PAN_CENTRE = 5000;

// The 3D tab's starting orientation, degrees.
inline constexpr float VIEW_ROT_X = 10.0f;
inline constexpr float VIEW_ROT_Y = -30.0f;
inline constexpr float VIEW_ROT_Z = 20.0f;

struct ViewState {
    int zoom = VIEW_ZOOM_TEMPLATE;  // 0 (in) to 1000 (out)
    int explode = 0;                // 0 (assembled) to 1000 (exploded); 3D tab only
    int panX = VIEW_PAN_CENTRE;     // 0 to 10000, 5000 centred
    int panY = VIEW_PAN_CENTRE;
    float rotX = 0.0f;  // 3D tab: pitch, yaw and roll in degrees
    float rotY = 0.0f;
    float rotZ = 0.0f;
    float panX3 = 0.0f;  // 3D tab: pan along the model's axes, -1 to 1
    float panY3 = 0.0f;
    float panZ3 = 0.0f;

    // The tab operations set and move only zoom, explode and the pan.
    void setTab(int zoomValue, int explodeValue, int pan)
    {
        zoom = zoomValue;
        explode = explodeValue;
        panX = panY = pan;
    }
    void copyTab(const ViewState& from)
    {
        zoom = from.zoom;
        explode = from.explode;
        panX = from.panX;
        panY = from.panY;
    }
    void setTemplateDefaults() { setTab(VIEW_ZOOM_TEMPLATE, 0, VIEW_PAN_CENTRE); }
    void set3DDefaults() { setTab(VIEW_ZOOM_3D, 0, VIEW_PAN_CENTRE); }
    // The 3D tab's orientation and 3D pan as a new joint has them.
    void set3DOrientation()
    {
        rotX = VIEW_ROT_X;
        rotY = VIEW_ROT_Y;
        rotZ = VIEW_ROT_Z;
        panX3 = panY3 = panZ3 = 0.0f;
    }
};
