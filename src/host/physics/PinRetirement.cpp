/*
 * Takes bodies out of play by turning them into static bodies that stay in the world, and brings
 * them back. RetireFinishedBodies looks at the moving bodies: one outside the volume is set down
 * on its floor and retired at once, one in a pit only after it has lain slow for long enough. The
 * retired flag makes a repeated Retire or Unretire do nothing, and OutOfPlay reports it.
 */
#include <algorithm>

#include "host/physics/PhysicsSceneImpl.h"

namespace vellary::host {

void PhysicsScene::Impl::Retire(Body& b) {
    if (b.retired) return;
    // Bullet sorts a body as static or dynamic when it is added, so it leaves the world before its
    // mass and flags change and is added again at the end.
    if (b.InWorld()) world->removeRigidBody(b.body.get());
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->setMassProps(0, btVector3(0, 0, 0));
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // As dead as the mat it lies on: a fixed pin that gave back every bounce would throw
    // the ball up out of the pit. A pin still grips the pins that land on it.
    b.playMaterial = b.material;
    b.material.bounciness = 0;
    b.material.bounceCombine = CombineMode::Minimum;
    b.ownKind.bounce = 0;
    b.retired = true;
    if (b.InWorld()) world->addRigidBody(b.body.get());
}

void PhysicsScene::Impl::Unretire(Body& b) {
    if (!b.retired) return;
    b.retired = false;
    // A body brought back inside a pit has to lie still for the whole rest time again.
    b.quietTime = 0;
    b.material = b.playMaterial;
    b.ownKind.bounce = pinDef.pinOnPinBounce;
    Rebuild(b, [&] {
        b.body->setCollisionFlags(b.body->getCollisionFlags() &
                                  ~btCollisionObject::CF_STATIC_OBJECT);
    });
    b.body->activate(true);
}

bool PhysicsScene::Impl::InPit(const btVector3& p) const {
    if (p.y() >= pitCeiling) return false;
    for (const auto& a : pits)
        if (p.x() >= a.minX && p.x() <= a.maxX && p.z() >= a.minZ && p.z() <= a.maxZ) return true;
    return false;
}

void PhysicsScene::Impl::RetireFinishedBodies() {
    for (auto& [id, b] : bodies) {
        if (!b->InWorld() || b->mass <= 0 || b->retired) continue;
        btTransform t = OriginTransform(*b);
        const btVector3 p = t.getOrigin();
        if (volume && (p.x() < volume->min.x || p.x() > volume->max.x || p.y() < volume->min.y ||
                       p.y() > volume->max.y || p.z() < volume->min.z || p.z() > volume->max.z)) {
            t.setOrigin(btVector3(std::clamp(p.x(), volume->min.x, volume->max.x), volume->min.y,
                                  std::clamp(p.z(), volume->min.z, volume->max.z)));
            if (b->InWorld()) world->removeRigidBody(b->body.get());
            // t places the element's origin, while Bullet wants the centre of mass, hence the
            // offset.
            b->body->setWorldTransform(t * btTransform(btMatrix3x3::getIdentity(), ComOffset(*b)));
            b->previous = t;  // set down, not moved there: drawn where it now lies
            world->addRigidBody(b->body.get());
            Retire(*b);
            continue;
        }
        if (!def.retireInPit || !InPit(p)) {
            b->quietTime = 0;
            continue;
        }
        const bool slow = b->body->getLinearVelocity().length() < def.pitRestSpeed &&
                          b->body->getAngularVelocity().length() < def.pitRestAngularSpeed;
        // One fast tick starts the count again: with a tick of 0.01 and a rest time of 0.5, about
        // 50 slow ticks in a row are needed.
        b->quietTime = slow ? b->quietTime + def.tick : 0;
        if (b->quietTime >= def.pitRestTime) Retire(*b);
    }
}

bool PhysicsScene::OutOfPlay(Element e) const {
    auto* b = impl_->Find(e);
    return b && b->retired;
}

}  // namespace vellary::host
