// Hands the views' calls to the joints (see app/joint/joint_views.h).
#pragma once

void views_connect();
