/*
 * Keeps a Box2D world in step with scene transforms and components, and answers overlap and ray
 * queries from a separate index and the exact outlines. Colliders and the rigid body of one object
 * share a PhysicsBody record, which is created for the first of them and destroyed after the last.
 * Change stamps on the transforms tell SyncBody which records to refresh, before queries as well
 * as before steps. A step copies the scene into the simulation, advances it, writes velocities and
 * poses back, and dispatches contacts last. bodies_ and watched_ are parallel arrays and must
 * change together.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DrawOrder.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"

namespace sv {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
// The simulation cannot use pieces thinner than its welding tolerance; such pieces (an object
// scaled to nothing, a flat polygon) become thin boxes of this half thickness for contacts.
// Queries always use the exact outline.
constexpr float kMinHalfThickness = 0.005f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// World point -> the body's frame at (position, angle).
Vec2 ToBody(Vec2 w, Vec2 position, float cs, float sn) {
    // Turns the offset by minus the body's angle. With position (2, 0) and a quarter turn (cs 0,
    // sn 1), the world point (2, 3) has the offset (0, 3) and becomes (3, 0).
    const Vec2 d = w - position;
    return {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
}

// A convex piece for the simulation, or a thin box standing in for a degenerate one.
void SetPolygonPiece(b2PolygonShape& shape, const b2Vec2* v, int n) {
    float longest2 = 0.f;
    int from = 0;
    for (int i = 0; i < n; ++i) {
        const float l2 = (v[(i + 1) % n] - v[i]).LengthSquared();
        if (l2 > longest2) longest2 = l2, from = i;
    }
    float area2 = 0.f;
    b2Vec2 centroid(0.f, 0.f);
    for (int i = 0; i < n; ++i) {
        area2 += b2Cross(v[i], v[(i + 1) % n]);
        centroid += v[i];
    }
    centroid *= 1.f / static_cast<float>(n);
    const float longest = std::sqrt(longest2);
    // area2 is twice the signed area, so this is a triangle's height over its longest edge, but
    // twice the height of a rectangle. A 1 by 0.004 rectangle gives 0.008, below the limit of
    // 0.02, and becomes a box with half extents 0.5 and 0.005.
    const float thickness = longest > 0.f ? std::fabs(area2) / longest : 0.f;
    if (longest < 4.f * kMinHalfThickness || thickness < 4.f * kMinHalfThickness) {
        const b2Vec2 e = v[(from + 1) % n] - v[from];
        // When all points coincide there is no edge to follow; the x axis is used and the result
        // is a square of the minimum half size.
        const float angle = longest > 0.f ? std::atan2(e.y, e.x) : 0.f;
        float lo = 0.f, hi = 0.f;
        const b2Vec2 axis = longest > 0.f ? b2Vec2(e.x / longest, e.y / longest) : b2Vec2(1.f, 0.f);
        for (int i = 0; i < n; ++i) {
            const float t = b2Dot(v[i] - centroid, axis);
            lo = std::min(lo, t), hi = std::max(hi, t);
        }
        // Vertices can be spread unevenly around their mean, so the box is centred on the middle
        // of their projected range, not on the centroid.
        const b2Vec2 mid = centroid + (0.5f * (lo + hi)) * axis;
        shape.SetAsBox(std::max(kMinHalfThickness, 0.5f * (hi - lo)), kMinHalfThickness, mid, angle);
        return;
    }
    shape.Set(v, n);
}

}  // namespace

// One ContactTracker serves as both listener and filter. Box2D keeps raw pointers to it, so it
// must stay alive for as long as the simulation can call it.
PhysicsWorld::PhysicsWorld(Engine&)
    : contacts_(std::make_unique<ContactTracker>()), world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    // A body that sleeps stops noticing colliders moved onto it by code; the game has few
    // moving bodies, so they all stay awake.
    world_->SetAllowSleeping(false);
    layersRevision_ = PhysicsLayers::revision();
    found_.reserve(256);
    rayHits_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never in a running engine) must not call back.
    for (auto& b : bodies_) {
        for (Collider* c : b->colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->fixtures_.clear();
            c->queryLeaf_ = c->queryEntry_ = c->queryItem_ = -1;
        }
        if (b->rigid) {
            b->rigid->world_ = nullptr;
            b->rigid->body_ = nullptr;
        }
    }
    // Unhooks the tracker first, so that tearing down the simulation cannot call into it.
    world_->SetContactListener(nullptr);
    world_.reset();
}

Vec2 PhysicsWorld::gravity() const {
    return V(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity(B2(g));
}
int PhysicsWorld::touchingPairCount() const {
    return contacts_->touchingPairs();
}

// ---------------------------------------------------------------- bodies

PhysicsBody* PhysicsWorld::BodyOf(SceneObject& object) {
    for (const auto& comp : object.components()) {
        if (auto* c = ComponentCast<Collider>(comp.get()); c && c->body_) return c->body_;
        if (auto* r = ComponentCast<RigidBody>(comp.get()); r && r->body_) return r->body_;
    }
    return nullptr;
}

// Components and the Box2D user data point straight at the record. It is held by unique_ptr so
// that its address stays the same when bodies_ grows or is reordered. The body starts static;
// ApplyBodyType changes that once a rigid body is attached.
PhysicsBody& PhysicsWorld::FindOrCreateBody(SceneObject& object) {
    if (PhysicsBody* b = BodyOf(object)) return *b;
    auto record = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *record;
    b.object = &object;
    b.layer = object.layer();
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec3 p = object.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = object.transform().rotation() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_->CreateBody(&def);
    b.position = {p.x, p.y};
    b.angle = def.angle;
    b.index = bodies_.size();
    bodies_.push_back(std::move(record));
    watched_.push_back({&object.transform(), 0});
    return b;
}

// Does nothing while a collider or rigid body still uses the record. Otherwise b no longer exists
// on return, so callers must not touch it afterwards.
void PhysicsWorld::DestroyBodyIfUnused(PhysicsBody& b) {
    if (!b.colliders.empty() || b.rigid) return;
    world_->DestroyBody(b.body);
    const size_t i = b.index;
    // Fills the gap with the last record. Removing index 1 of 4 moves record 3 into slot 1 of both
    // arrays; its index must follow, because SyncBody uses it to find the stamp.
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        std::swap(watched_[i], watched_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    watched_.pop_back();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.body_) return;
    PhysicsBody& b = FindOrCreateBody(c.object());
    c.body_ = &b;
    // Keeps the list sorted even when a collider joins late: with creation orders 2 and 7 present,
    // 5 goes between them.
    auto at = std::upper_bound(
        b.colliders.begin(), b.colliders.end(), &c,
        [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
    b.colliders.insert(at, &c);
    c.shapeDirty_ = true;
    c.piecesDirty_ = true;
    b.synced = false;  // the new collider is built with the body's present pose
    SyncBody(b, false);
}

// The order matters: DestroyFixtures needs c.body_ to reach the Box2D body, UpdateQueryLeaf needs
// it cleared to take the collider out of the index, and the record itself may vanish in the last
// call. Removing a collider that has no body does nothing.
void PhysicsWorld::RemoveCollider(Collider& c) {
    PhysicsBody* b = c.body_;
    if (!b) return;
    DestroyFixtures(c);  // the simulation reports the ends of its contacts here
    std::erase(b->colliders, &c);
    c.body_ = nullptr;
    c.shape_.SetNone();
    UpdateQueryLeaf(c);
    DestroyBodyIfUnused(*b);
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        // The fixtures go first, so the contact ends they cause are reported before the tracker is
        // told that the collider is gone.
        RemoveCollider(*c);
        contacts_->ColliderDestroyed(*c);
    }
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    if (c.body_)
        for (b2Fixture* f : c.fixtures_) c.body_->body->DestroyFixture(f);
    c.fixtures_.clear();
}

void PhysicsWorld::AddRigidBody(RigidBody& rb) {
    if (rb.body_) return;
    PhysicsBody& b = FindOrCreateBody(rb.object());
    if (b.rigid && b.rigid != &rb) {
        Log::Write("Object \"" + rb.object().path() +
                   "\" has more than one RigidBody; only the first counts");
        DestroyBodyIfUnused(b);
        return;
    }
    b.rigid = &rb;
    rb.body_ = &b;
    b.synced = false;
    SyncBody(b, false);
    ApplyBodyType(b);
}

void PhysicsWorld::RemoveRigidBody(RigidBody& rb) {
    PhysicsBody* b = rb.body_;
    if (!b) return;
    b->rigid = nullptr;
    rb.body_ = nullptr;
    // With rigid cleared this makes the body static and gives formerly kinematic pieces their own
    // trigger setting back.
    ApplyBodyType(*b);
    DestroyBodyIfUnused(*b);
}

// Pushes the rigid body's settings into Box2D and remembers them in the applied fields, which
// BeforeStep compares to find changes made by code. The type is set before the velocities because
// Box2D ignores velocities given to a static body.
void PhysicsWorld::ApplyBodyType(PhysicsBody& b) {
    const BodyType type = b.rigid ? b.rigid->type_ : BodyType::Static;
    // Kinematic bodies are velocity-driven dynamic bodies with pieces that never respond: the
    // simulation's own kinematic bodies make no contacts with static ones.
    const b2BodyType want = type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
    if (b.body->GetType() != want) b.body->SetType(want);
    for (Collider* c : b.colliders) UpdateSensors(*c);
    if (!b.rigid) return;
    RigidBody& rb = *b.rigid;
    rb.appliedType_ = type;
    if (type == BodyType::Static) return;
    // A kinematic body is a dynamic one to Box2D, so gravity would change its velocity during the
    // step if the scale were not zero.
    b.body->SetGravityScale(type == BodyType::Dynamic ? rb.gravityScale_ : 0.f);
    b.body->SetLinearVelocity(B2(rb.velocity_));
    b.body->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
    rb.appliedVelocity_ = rb.velocity_;
    rb.appliedAngularVelocity_ = rb.angularVelocity_;
    rb.appliedGravityScale_ = rb.gravityScale_;
}

void PhysicsWorld::ApplyRigidBody(RigidBody& rb) {
    if (rb.body_) ApplyBodyType(*rb.body_);
}

// Flips the flag on the existing fixtures, so a trigger change needs no rebuild.
void PhysicsWorld::UpdateSensors(Collider& c) {
    c.builtTrigger_ = c.isTrigger_;
    if (!c.body_) return;
    const bool kinematic = c.body_->rigid && c.body_->rigid->type_ == BodyType::Kinematic;
    for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger_ || kinematic);
}

// ---------------------------------------------------------------- following the transforms

void PhysicsWorld::SyncIfMoved() {
    // Lets a run of queries with no change in between skip the walk over the bodies. A synced
    // stamp of 0 forces a sync.
    if (syncedStamp_ != 0 && Transform::latestChangeStamp() == syncedStamp_ && !shapesDirty_) return;
    SyncAll(false);
    queries_.RebuildIfWorthIt();
    syncedStamp_ = Transform::latestChangeStamp();
}

void PhysicsWorld::SyncTransforms() {
    SyncAll(true);
    queries_.RebuildIfWorthIt();
    syncedStamp_ = Transform::latestChangeStamp();
}

void PhysicsWorld::SyncAll(bool checkFields) {
    if (!checkFields && !shapesDirty_) {
        // The usual case before a query: only transforms moved. The stamps sit in one array
        // with their transforms, so the walk costs one independent load per body.
        for (size_t i = 0; i < watched_.size(); ++i)
            if (watched_[i].transform->changeStamp() != watched_[i].stamp) SyncBody(*bodies_[i], false);
        return;
    }
    shapesDirty_ = false;
    const bool refilterAll = checkFields && layersRevision_ != PhysicsLayers::revision();
    layersRevision_ = PhysicsLayers::revision();
    for (auto& b : bodies_) {
        SyncBody(*b, checkFields);
        if (checkFields && (refilterAll || b->layer != b->object->layer())) Refilter(*b);
    }
}

// Box2D keeps its filter decision for an existing contact until asked again, so a new layer
// affects touching pairs only through this call.
void PhysicsWorld::Refilter(PhysicsBody& b) {
    b.layer = b.object->layer();
    for (Collider* c : b.colliders)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// Refreshes at two levels. The world outline and the query index follow every accepted change of
// the transform, but the Box2D pieces are touched only when scale, shear or the shape changed. A
// plain move or turn therefore keeps its fixtures and just sets the body's pose.
void PhysicsWorld::SyncBody(PhysicsBody& b, bool checkFields) {
    Transform& t = b.object->transform();
    bool shapes = false;
    for (Collider* c : b.colliders) {
        if (checkFields) {
            if (c->FieldsChangedSinceBuild()) c->shapeDirty_ = c->piecesDirty_ = true;
            if (c->builtTrigger_ != c->isTrigger_) UpdateSensors(*c);
        }
        shapes = shapes || c->shapeDirty_;
    }
    Watched& w = watched_[b.index];
    if (b.synced && !shapes && w.stamp == t.changeStamp()) return;

    const Affine2& m = t.localToWorld();
    w.stamp = t.changeStamp();
    b.synced = true;
    const Vec2 position{m.tx, m.ty};
    const float angle = t.rotation() * kDegToRad;
    // The stamp is already stored, so a bad pose alone is not tried again until the transform
    // changes.
    if (!Finite(position) || !std::isfinite(angle)) return;  // keep the last good pose
    b.position = position;
    b.angle = angle;

    // Pieces live in the body's frame: they change with scale and shear, not with a move or
    // a turn. Rebuild them only when that map changed (or the shape itself did).
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Takes the body's rotation out of the matrix. Scale 2 with a quarter turn has the columns (0,
    // 2) and (-2, 0); with cs 0 and sn 1 this gives {2, 0, 0, 2}, the same as without the turn.
    const float k[4] = {cs * m.a + sn * m.b, -sn * m.a + cs * m.b, cs * m.c + sn * m.d, -sn * m.c + cs * m.d};
    bool mapChanged = false;
    // Turning leaves rounding noise in k, so the tolerance grows with the value: 2e-5 at 1, 1.1e-4
    // at 10. shapeMap is replaced only on a change, so slow scaling adds up until it passes.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(k[i] - b.shapeMap[i]) > 1e-5f * (1.f + std::fabs(k[i]))) mapChanged = true;
    if (mapChanged) std::copy(k, k + 4, b.shapeMap);

    bool rebuilt = false;
    for (Collider* c : b.colliders) {
        const bool rebuildPieces = c->piecesDirty_;
        c->ComputeWorldShape(m, c->shape_);
        c->RememberBuiltFields();
        UpdateQueryLeaf(*c);
        const Aabb2& bb = c->shape_.bounds;
        // extent_ covers the largest coordinate of the outlines synced so far, which
        // UnlimitedLength relies on. Empty bounds have no meaningful corners and are left out.
        if (!bb.empty())
            extent_ = std::max({extent_, std::fabs(bb.min.x), std::fabs(bb.min.y), std::fabs(bb.max.x),
                                std::fabs(bb.max.y)});
        if (mapChanged || c->shapeDirty_) {
            BuildCollider(*c, b, rebuildPieces);
            rebuilt = true;
        }
        c->shapeDirty_ = false;
    }
    // Must come after the pieces are built: Box2D does not notice shapes edited in place, and
    // SetTransform recomputes their broad-phase boxes. The mass needs the explicit reset below for
    // the same reason.
    b.body->SetTransform(B2(position), angle);
    if (rebuilt && b.body->GetType() == b2_dynamicBody) b.body->ResetMassData();
}

// A negative queryEntry_ means the collider is not in the index. One without a body or with empty
// bounds is kept out, so queries cannot find it.
void PhysicsWorld::UpdateQueryLeaf(Collider& c) {
    const bool want = c.body_ && !c.shape_.bounds.empty();
    if (want && c.queryEntry_ < 0)
        queries_.Insert(c);
    else if (want)
        queries_.Move(c);
    else if (c.queryEntry_ >= 0)
        queries_.Remove(c);
}

void PhysicsWorld::BuildCollider(Collider& c, PhysicsBody& b, bool rebuildPieces) {
    if (rebuildPieces) c.ComputePieces(c.pieceIndices_, c.pieceStarts_);
    c.piecesDirty_ = false;
    size_t want = 0;
    if (c.shape_.kind == WorldShape::Kind::Circle) want = 1;
    // pieceStarts_ has one entry more than there are pieces: {0, 4, 8} means two pieces, using
    // indices 0 to 3 and 4 to 7.
    if (c.shape_.kind == WorldShape::Kind::Polygon) want = c.pieceStarts_.size() - 1;
    if (want == c.fixtures_.size() && !rebuildPieces) {
        // Same pieces, new geometry: change them in place so that their contacts go on.
        for (size_t i = 0; i < want; ++i) PieceShape(c, b, i, *c.fixtures_[i]->GetShape());
        return;
    }
    // A new set of pieces: the old ones' contacts end and the new ones' begin.
    DestroyFixtures(c);
    const bool kinematic = b.rigid && b.rigid->type_ == BodyType::Kinematic;
    for (size_t i = 0; i < want; ++i) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape& shape = c.shape_.kind == WorldShape::Kind::Circle ? static_cast<b2Shape&>(circle)
                                                                   : static_cast<b2Shape&>(polygon);
        PieceShape(c, b, i, shape);
        b2FixtureDef def;
        // CreateFixture clones the shape, so pointing at a local one is enough.
        def.shape = &shape;
        def.density = 1.f;
        def.friction = 0.4f;
        def.isSensor = c.isTrigger_ || kinematic;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(b.body->CreateFixture(&def));
    }
    c.builtTrigger_ = c.isTrigger_;
}

// Converts the stored world outline with the pose in b, so both must be current before the call.
// The casts are unchecked: out has to be a circle or polygon shape to match the outline's kind.
void PhysicsWorld::PieceShape(const Collider& c, const PhysicsBody& b, size_t piece, b2Shape& out) const {
    const float cs = std::cos(b.angle), sn = std::sin(b.angle);
    const WorldShape& s = c.shape_;
    if (s.kind == WorldShape::Kind::Circle) {
        auto& circle = static_cast<b2CircleShape&>(out);
        circle.m_p = B2(ToBody(s.center, b.position, cs, sn));
        circle.m_radius = std::max(kMinHalfThickness, s.radius);
        return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (int k = c.pieceStarts_[piece]; k < c.pieceStarts_[piece + 1] && n < b2_maxPolygonVertices; ++k)
        v[n++] = B2(ToBody(s.points()[static_cast<size_t>(c.pieceIndices_[static_cast<size_t>(k)])],
                           b.position, cs, sn));
    SetPolygonPiece(static_cast<b2PolygonShape&>(out), v, n);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::BeforeStep() {
    for (auto& b : bodies_) {
        if (!b->rigid) continue;
        RigidBody& rb = *b->rigid;
        // The applied fields hold what was last exchanged with Box2D, so a difference means that
        // code changed the rigid body since.
        const bool changed = rb.type_ != rb.appliedType_ || rb.velocity_ != rb.appliedVelocity_ ||
                             rb.angularVelocity_ != rb.appliedAngularVelocity_ ||
                             rb.gravityScale_ != rb.appliedGravityScale_;
        // Kinematic bodies get their velocities again at every step: nothing else may change them.
        if (changed || rb.type_ == BodyType::Kinematic) ApplyBodyType(*b);
    }
}

void PhysicsWorld::AfterStep() {
    for (auto& b : bodies_) {
        if (!b->rigid || b->rigid->type_ == BodyType::Static) continue;
        RigidBody& rb = *b->rigid;
        if (rb.type_ == BodyType::Dynamic) {
            // Both copies take the solver's result; otherwise BeforeStep would mistake it for a
            // change made by code. Kinematic bodies are left out and keep the velocity they were
            // given.
            rb.velocity_ = rb.appliedVelocity_ = V(b->body->GetLinearVelocity());
            rb.angularVelocity_ = rb.appliedAngularVelocity_ = b->body->GetAngularVelocity() * kRadToDeg;
        }
        const Vec2 p = V(b->body->GetPosition());
        const float a = b->body->GetAngle();
        // A body that stayed put leaves its transform alone, so its stamp does not move and no
        // needless sync follows.
        if (p == b->position && a == b->angle) continue;
        Transform& t = b->object->transform();
        // The simulation is flat, so the object's own z is carried over.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(a * kRadToDeg);
        // The stamp moved on: the next sync brings the outlines (and children) along.
    }
}

void PhysicsWorld::PhysicsStage(Engine&, float dt) {
    SyncAll(true);
    BeforeStep();
    // Bodies moved since the last step may overlap new ones: pair them before this step so
    // that their contacts begin in it.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    // Taken after the sync, which can itself end contacts by destroying fixtures, so Settle gets
    // the boundary between those and what the step adds.
    const size_t mark = contacts_->pendingCount();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    contacts_->Settle(mark);
    AfterStep();
    // Comes last, when transforms and velocities already hold the results of the step.
    contacts_->Dispatch();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Accepts(const Collider& c) const {
    // A layer out of range has the bit 0 and so matches no mask, not even one with all bits set.
    return (PhysicsLayers::Bit(c.object().layer()) & mask_) != 0 && c.isLive();
}

namespace {
void SortByCreation(std::vector<Collider*>& v) {
    std::sort(v.begin(), v.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
}
}  // namespace

// The index hands over colliders whose bounds pass; the exact outline decides, and only then
// is the object looked at (layer, activity).
std::span<Collider* const> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    found_.clear();
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(radius > 0.f) || !std::isfinite(radius) || !Finite(center)) return {};
    SyncIfMoved();
    mask_ = layerMask;
    // The box only preselects. For radius 1 around the origin, a collider whose nearest corner is
    // (0.9, 0.9) overlaps the box, but lies about 1.27 away and fails the outline test.
    const Aabb2 box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    queries_.Query(box, [&](Collider* c) {
        if (c->shape_.OverlapsCircle(center, radius) && Accepts(*c)) found_.push_back(c);
    });
    SortByCreation(found_);
    return found_;
}

std::span<Collider* const> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    found_.clear();
    if (!Finite(point)) return {};
    SyncIfMoved();
    mask_ = layerMask;
    // A box shrunk to one point lets the same index serve this query.
    queries_.Query({point, point}, [&](Collider* c) {
        if (c->shape_.ContainsPoint(point) && Accepts(*c)) found_.push_back(c);
    });
    SortByCreation(found_);
    return found_;
}

float PhysicsWorld::UnlimitedLength(Vec2 origin) const {
    // Far enough to leave every shape behind, however far the ray starts.
    return std::fabs(origin.x) + std::fabs(origin.y) + 2.f * extent_ + 1.f;
}

std::span<const RayHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                              uint32_t layerMask) {
    rayHits_.clear();
    // With a unit direction, distances along the ray are world units whatever length the caller
    // passed: from (1, 1) along (0, 5), a hit at distance 3 lies at (1, 4).
    const Vec2 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vec2{} || !(maxDistance > 0.f)) return {};
    SyncIfMoved();
    // Has to follow the sync, which may raise extent_.
    const float length = std::isfinite(maxDistance) ? maxDistance : UnlimitedLength(origin);
    mask_ = layerMask;
    queries_.RayCast(origin, dir, length, [&](Collider* c) {
        float d = 0.f;
        Vec2 n;
        if (c->shape_.Raycast(origin, dir, length, d, n) && Accepts(*c))
            rayHits_.push_back({c, origin + dir * d, n, d});
    });
    // std::sort does not keep equal elements in order, so ties in distance need the creation order
    // to give the same result each time.
    std::sort(rayHits_.begin(), rayHits_.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    return rayHits_;
}

}  // namespace sv
