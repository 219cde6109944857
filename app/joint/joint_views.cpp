// The calls of the views, as the views hand them in.
#include "app/joint/joint_views.h"

JointViews jointViews;
